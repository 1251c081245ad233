// Import under a new name in the assembled program: a name that is taken too is refused in the name
// dialog, which asks again; the project is imported under the name given then. An import that fails
// says so as an error.
#include "ProgramFixture.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include "projects/Users.h"
#include "projects/windows/FormProjectName.h"
#include "projects/windows/FormTransfer.h"
#include "ui/windows/FormQORV.h"
#include "ui/windows/MainWindowCommands.h"

namespace qorv {
namespace {

using namespace test;

class ImportUnderNewName : public TProgramFixture
{
protected:
    // Harbour with one panel, open, and exported: the archive's path.
    void ExportHarbour(QString &Archive)
    {
        ASSERT_NO_FATAL_FAILURE(OpenNewProject(QStringLiteral("Harbour")));
        ASSERT_NO_FATAL_FAILURE(AddPanel(QStringLiteral("mnuAddKelmA")));
        OnModalOf<TFormExport>([&Archive](TFormExport *Export) {
            Export->Rules().Dialogs.Prompter = nullptr;
            Archive = QDir(Export->edFilePath->text()).filePath(Export->ExportFileName());
            Export->btnExport->click();
        });
        Choose(QStringLiteral("mnuExport"));
        ASSERT_GT(QFileInfo(Archive).size(), 0) << Archive.toStdString();
    }
};

TEST_F(ImportUnderNewName, ATakenNameIsAskedForAgain)
{
    QString archive;
    ASSERT_NO_FATAL_FAILURE(ExportHarbour(archive));

    QStringList questions;
    TCollectingPrompter told;
    TCollectingPrompter nameTold;
    bool stayedForAnotherName = false;
    OnModalOf<TFormImport>([&](TFormImport *Import) {
        TProjectDialogs &dialogs = Import->Rules().Dialogs;
        dialogs.Confirm = [&questions](const QString &Text) {
            questions << Text;
            return Text.contains(QStringLiteral("Rename project"));
        };
        dialogs.Prompter = &told;
        // The program's own name dialog: first a name that is taken, then a free one.
        OnModalOf<TFormProjectName>([&](TFormProjectName *Name) {
            Name->SetPrompter(nameTold);
            QTest::keyClicks(Name->edProjectName, QStringLiteral("HARBOUR"));
            QTest::mouseClick(Name->BitBtnOk, Qt::LeftButton);
            stayedForAnotherName = Name->isVisible();
            Name->edProjectName->selectAll();
            QTest::keyClicks(Name->edProjectName, QStringLiteral("Annex"));
            QTest::mouseClick(Name->BitBtnOk, Qt::LeftButton);
            if (Name->isVisible())
                Name->reject();
        });
        Import->edImportFile->setText(archive);
        QTest::mouseClick(Import->btnOk, Qt::LeftButton);
        if (Import->isVisible())
            Import->reject();
    });
    Choose(QStringLiteral("mnuImport"));
    EXPECT_EQ(questions.size(), 2) << questions.join('|').toStdString();
    EXPECT_EQ(nameTold.Told, QStringList{QStringLiteral("Duplicated Project: HARBOUR")});
    EXPECT_TRUE(stayedForAnotherName);
    EXPECT_EQ(told.Told, QStringList{QStringLiteral("Annex imported")});
    EXPECT_TRUE(QFileInfo(ProjectsDir() + QStringLiteral("Annex")).isDir());
    // The import is the importing user's: the store as the file holds it assigns it to them.
    TUsers stored;
    stored.LoadFromFile(StartedTovraFiles().AppDir() + QStringLiteral("Users.XML"));
    stored.Reload();
    EXPECT_TRUE(stored.UserHasProject(Window().Context().Users()->LoggedInUser().User_ID(), QStringLiteral("Annex")));
}

// An archive given to the program (opened from the desktop) is offered in the Import window, which
// asks for a new name as the menu's Import does.
TEST_F(ImportUnderNewName, AnArchiveGivenToTheProgramIsOfferedForImport)
{
    QString archive;
    ASSERT_NO_FATAL_FAILURE(ExportHarbour(archive));
    QString offered;
    TCollectingPrompter told;
    OnModalOf<TFormImport>([&](TFormImport *Import) {
        offered = Import->edImportFile->text();
        TProjectDialogs &dialogs = Import->Rules().Dialogs;
        dialogs.Confirm = [](const QString &Text) { return Text.contains(QStringLiteral("Rename project")); };
        dialogs.Prompter = &told;
        OnModalOf<TFormProjectName>([](TFormProjectName *Name) {
            QTest::keyClicks(Name->edProjectName, QStringLiteral("Annex"));
            QTest::mouseClick(Name->BitBtnOk, Qt::LeftButton);
            if (Name->isVisible())
                Name->reject();
        });
        QTest::mouseClick(Import->btnOk, Qt::LeftButton);
        if (Import->isVisible())
            Import->reject();
    });
    ASSERT_TRUE(Window().Commands());
    Window().Commands()->OfferImport(archive);
    EXPECT_EQ(offered, archive);
    EXPECT_EQ(told.Told, QStringList{QStringLiteral("Annex imported")});
    EXPECT_TRUE(QFileInfo(ProjectsDir() + QStringLiteral("Annex")).isDir());
}

// The import over the open project is refused: the program's own box says so with the error's icon.
TEST_F(ImportUnderNewName, AFailedImportIsShownAsAnError)
{
    QString archive;
    ASSERT_NO_FATAL_FAILURE(ExportHarbour(archive));
    QString shown;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    OnModalOf<TFormImport>([&](TFormImport *Import) {
        // Yes to overwriting the project that exists: it is the open one.
        Import->Rules().Dialogs.Confirm = [](const QString &) { return true; };
        OnModalOf<QMessageBox>([&](QMessageBox *Box) {
            shown = Box->text();
            icon = Box->icon();
            QTest::mouseClick(Box->button(QMessageBox::Ok), Qt::LeftButton);
        });
        Import->edImportFile->setText(archive);
        QTest::mouseClick(Import->btnOk, Qt::LeftButton);
        if (Import->isVisible())
            Import->reject();
    });
    Choose(QStringLiteral("mnuImport"));
    EXPECT_TRUE(shown.startsWith(QStringLiteral("Error: Unable to import Harbour\n"))) << shown.toStdString();
    EXPECT_EQ(icon, QMessageBox::Critical);
}

} // namespace
} // namespace qorv
