#pragma once
// A fresh diagnostics registry over a temporary application folder holding the lookup tables, a
// clock stopped at 5 March 2024 14:07:09, and the edition and folder put back afterwards.
#include <gtest/gtest.h>

#include "foundation/Now.h"
#include "FailureOf.h"
#include "ScopedBuiltinFolder.h"
#include "TestFiles.h"
#include "diagnostics/AnalogStatus.h"
#include "diagnostics/DiagnosticsGlobals.h"
#include "diagnostics/DiagnosticsRegistry.h"
#include "diagnostics/LoopProgress.h"
#include "diagnostics/MappingError.h"
#include "diagnostics/MessageCounter.h"
#include "diagnostics/PanelStatus.h"
#include "foundation/BuiltinFiles.h"
#include "foundation/Common.h"
#include "foundation/UsFormat.h"

#include <QDateTime>
#include <QTemporaryDir>

namespace qorv::test {

inline const QDateTime FixedNow(QDate(2024, 3, 5), QTime(14, 7, 9));

// The text every document gets for FixedNow.
inline QString FixedNowText() { return FloatToStrUS(DateTimeToDayCount(FixedNow)); }

inline QByteArray Bytes(std::initializer_list<int> values)
{
    QByteArray bytes;
    for (int v : values)
        bytes.append(char(v));
    return bytes;
}

class DiagnosticsFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(FDir.isValid());
        FOldFolder = AppFolder;
        FOldEdition = EditionCode;
        AppFolder = FDir.path() + QLatin1Char('/');
        FOldRegistry = ReplaceDiagnosticsRegistry();
        FOldNow = CurrentDateTime();
        FixCurrentDateTime(FixedNow);
    }

    // The program's clock as the test main left it, given back after each test.
    QDateTime FOldNow;

    void TearDown() override
    {
        FixCurrentDateTime(FOldNow);
        ReplaceDiagnosticsRegistry(std::move(FOldRegistry));
        AppFolder = FOldFolder;
        EditionCode = FOldEdition;
    }

    QString Path(const QString &name) const { return FDir.filePath(name); }

    // Creates every manager and gives each its file of panel "P".
    void OpenAllManagers() const
    {
        TPanelStatus::Create().SetFileName(Path("P.DLS"));
        TLoopProgress::Instance().SetFileName(Path("P.DLP"));
        TMappingError::Create().SetFileName(Path("P.DME"));
        TMessageCounter::Create().SetFileName(Path("P.DMC"));
        TAnalogStatus::Instance().SetFileName(Path("P.DAS"));
    }

    // Every manager's document as text, in memory.
    static QString AllDocuments()
    {
        const XmlDocumentPtr documents[] = {
            TPanelStatus::Instance().Document().OwnerDocument(), TLoopProgress::Instance().Document().OwnerDocument(),
            TMappingError::Instance().Document().OwnerDocument(), TMessageCounter::Instance().Document().OwnerDocument(),
            TAnalogStatus::Instance().Document().OwnerDocument()};
        QString text;
        for (const XmlDocumentPtr &document : documents)
            text += QString::fromLatin1(document->SaveToText());
        return text;
    }

    QTemporaryDir FDir;
    // The lookup tables of this test: one may change or remove them.
    TScopedBuiltinFolder Builtin;

private:
    QString FOldFolder;
    quint8 FOldEdition = 0;
    std::unique_ptr<TDiagnosticsRegistry> FOldRegistry;
};

} // namespace qorv::test
