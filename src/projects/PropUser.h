#pragma once
// The inspector objects of the user store: one account (TPropUser) and one project assignment
// (TPropUserProj). They keep no data of their own: every read asks the store, every write goes to it.
#include "properties/PropBase.h"
#include "properties/PropertyType.h"

#include <functional>

namespace qorv {

#define QORV_PROPERTIES_TPropUser(P, C, R) \
    P(int, User_ID)                        \
    P(QString, User_Name)                  \
    P(QString, First_Name)                 \
    P(QString, Last_Name)                  \
    P(QString, Phone)                      \
    P(QString, E_Mail)                     \
    P(QString, Password)                   \
    P(TNoYes, Change_Password)             \
    P(TAuthority, User_Type)

class TPropUser : public TPropBase
{
    QORV_PUBLISHED(TPropUser, TPropBase)
public:
    // The store's value callbacks: position, property name, text. Reading answers false when the
    // value cannot be had (the object then keeps what it holds).
    using TReadValue = std::function<bool(int Position, const QString &Name, QString &Text)>;
    using TWriteValue = std::function<void(int Position, const QString &Name, const QString &Text)>;

    TPropUser();

    int Position() const { return FPosition; }
    void SetPosition(int Position) { FPosition = Position; }
    void Bind(TReadValue Read, TWriteValue Write)
    {
        FRead = std::move(Read);
        FWrite = std::move(Write);
    }

    // Shown in a window: the password reads empty, and only a new, non-empty value is written, so
    // the stored password never reaches the screen.
    void SetPasswordMasked(bool Masked) { FPasswordMasked = Masked; }
    bool PasswordMasked() const { return FPasswordMasked; }

    void DoChange(const QString &Name) override;
    bool DoGetValue(const QString &Name, QString &ValueText) override;
    // The masked password is asked of the store.
    bool IsSecretEmpty(const QString &Name) override;

private:
    int FPosition = 0;
    bool FPasswordMasked = false;
    TReadValue FRead;
    TWriteValue FWrite;
};

#define QORV_PROPERTIES_TPropUserProj(P, C, R) P(QString, Project_Name)

class TPropUserProj : public TPropBase
{
    QORV_PUBLISHED(TPropUserProj, TPropBase)
public:
    using TReadValue = std::function<bool(int User, int Project, QString &Text, const QString &Name)>;
    using TWriteValue = std::function<void(int User, int Project, const QString &Text, const QString &Name)>;

    TPropUserProj(int User, int Project, TReadValue Read, TWriteValue Write);

    int UserPosition() const { return FUser; }
    int ProjectPosition() const { return FProject; }

    void DoChange(const QString &Name) override;
    bool DoGetValue(const QString &Name, QString &ValueText) override;

private:
    int FUser;
    int FProject;
    TReadValue FRead;
    TWriteValue FWrite;
};

} // namespace qorv
