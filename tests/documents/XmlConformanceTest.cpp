// The loader against xmllint, libxml2's command-line parser: on thousands of mutated panel documents
// it refuses exactly what xmllint refuses (pugixml must refuse nothing the gate lets through), and
// whatever it accepts it saves to XML with the same canonical form.
#include "documents/DefaultConvPanels.h"
#include "documents/DefaultTovraPanel.h"
#include "documents/IStatus.h"
#include "QStringPrinter.h"
#include "documents/XmlDocument.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <random>

namespace qorv {
namespace {

// The texts every new document starts from. Dates and enciphered codes change from run to run: they
// are fixed, so that the mutations are the same in every run.
QList<QByteArray> BuilderTexts()
{
    static const QRegularExpression changing(QStringLiteral("((Date|Modified|Code|Password)=\"[^\"]*\")"));
    QList<QByteArray> texts{ITovraPanel::BuildDefaultTovraPanelXml(QStringLiteral("Main"), QStringLiteral("RuvoA")),
            DefaultKelmAPanelXml(), DefaultKelmBPanelXml(), DefaultKelmCPanelXml(),
            DefaultBromAPanelXml(QStringLiteral("BromA")), DefaultBromBPanelXml(QStringLiteral("BromB")),
            DefaultBromCPanelXml(QStringLiteral("BromC")), IStatus::DefaultStatusXml()};
    for (QByteArray &text : texts)
        text = QString::fromLatin1(text).replace(changing, QStringLiteral("\\2=\"~\"")).toLatin1();
    return texts;
}

// Pieces that make or break well-formedness where they land.
const QByteArray Pieces[] = {
    "<", ">", "&", ";", "\"", "'", "=", "/", " ", "\r", "\n", "\t", "]]>", "--", "<!--", "-->",
    "<![CDATA[", "&x;", "&amp", "&amp;", "&lt;", "&#0;", "&#65;", "&#x20AC;", "&#xD800;", "<?pi x?>",
    "<a/>", "</a>", "\xC3\xA9", "\xE2\x82\xAC", "\xC3", "\xFF", "\x01", "x", "1", "\xEF\xBB\xBF",
};

QByteArray Mutate(QByteArray text, std::mt19937 &random)
{
    const auto below = [&random](qsizetype n) { return qsizetype(random() % quint32(qMax<qsizetype>(n, 1))); };
    for (int steps = int(1 + random() % 3); steps > 0; --steps) {
        const qsizetype at = below(text.size() + 1);
        switch (random() % 4) {
        case 0: text.insert(at, Pieces[below(std::size(Pieces))]); break;
        case 1: text.remove(at, 1 + below(8)); break;
        case 2: text.replace(at, 1, Pieces[below(std::size(Pieces))]); break;
        default: text.insert(at, text.mid(below(text.size()), 1 + below(24))); break;
        }
    }
    return text;
}

QString Xmllint()
{
    return QStandardPaths::findExecutable(QStringLiteral("xmllint"));
}

struct TRun
{
    QByteArray Out;
    QByteArray Err;
};

TRun RunXmllint(const QDir &dir, const QStringList &arguments)
{
    QProcess process;
    process.setWorkingDirectory(dir.path());
    process.start(Xmllint(), arguments);
    EXPECT_TRUE(process.waitForFinished(60000));
    return {process.readAllStandardOutput(), process.readAllStandardError()};
}

// The files xmllint finds not well formed (namespace errors are not that: the loader reads names
// as they stand).
QSet<QString> RefusedByXmllint(const QDir &dir, const QStringList &files)
{
    const QByteArray errors = RunXmllint(dir, QStringList{QStringLiteral("--noout")} + files).Err;
    static const QRegularExpression fatal(QStringLiteral("^(\\S+):\\d+: parser error"),
                                          QRegularExpression::MultilineOption);
    QSet<QString> refused;
    for (auto it = fatal.globalMatch(QString::fromLatin1(errors)); it.hasNext();)
        refused.insert(it.next().captured(1));
    return refused;
}

// The canonical forms of the files, in order; without the white space between elements, which the
// saver leaves out by design. One xmllint run for all: a separator document between the files
// marks where each canonical form ends.
QStringList CanonicalForms(const QDir &dir, const QStringList &files)
{
    const QString separator = QStringLiteral("separator.xml");
    QFile mark(dir.filePath(separator));
    EXPECT_TRUE(mark.open(QIODevice::WriteOnly));
    mark.write("<qorv-separator/>");
    mark.close();
    QStringList arguments{QStringLiteral("--c14n")};
    for (const QString &file : files)
        arguments << file << separator;
    const QString output = QString::fromUtf8(RunXmllint(dir, arguments).Out);
    QStringList forms = output.split(QStringLiteral("<qorv-separator></qorv-separator>"));
    forms.removeLast(); // after the last separator
    static const QRegularExpression between(QStringLiteral(">\\s+<"));
    for (QString &form : forms)
        form.replace(between, QStringLiteral("><"));
    return forms;
}

void WriteFile(const QDir &dir, const QString &name, const QByteArray &bytes)
{
    QFile file(dir.filePath(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

TEST(XmlConformance, TheLoaderAgreesWithXmllintOnMutatedPanelDocuments)
{
    ASSERT_FALSE(Xmllint().isEmpty()) << "xmllint (package libxml2-utils) is needed; scripts/setup.sh installs it";
    QTemporaryDir temporary;
    const QDir dir(temporary.path());

    // The builders' own texts first, then mutations of them.
    const QList<QByteArray> bases = BuilderTexts();
    QList<QByteArray> inputs = bases;
    std::mt19937 random(20261213);
    while (inputs.size() < 3000)
        inputs.append(Mutate(bases[qsizetype(random() % quint32(bases.size()))], random));

    QStringList files;
    for (qsizetype i = 0; i < inputs.size(); ++i) {
        files << QStringLiteral("m%1.xml").arg(i, 4, 10, QLatin1Char('0'));
        WriteFile(dir, files.last(), inputs[i]);
    }
    const QSet<QString> refused = RefusedByXmllint(dir, files);

    QStringList accepted;
    QStringList saved;
    int disagreements = 0;
    for (qsizetype i = 0; i < inputs.size(); ++i) {
        QString failure;
        QByteArray text;
        try {
            text = XmlDocument::LoadFromText(inputs[i])->SaveToText();
        } catch (const Exception &e) {
            failure = e.Message();
        }
        const bool xmllintRefuses = refused.contains(files[i]);
        if (failure.isEmpty() == xmllintRefuses) {
            if (++disagreements <= 5)
                ADD_FAILURE() << files[i].toStdString() << (xmllintRefuses ? " accepted, xmllint refuses: " : " refused: ")
                              << failure.toStdString() << "\n" << inputs[i].left(300).toStdString();
            continue;
        }
        if (i < bases.size()) {
            EXPECT_TRUE(failure.isEmpty()) << "a new document's text fails to load: " << failure.toStdString();
        }
        if (!failure.isEmpty()) {
            EXPECT_TRUE(failure.contains(QStringLiteral("\nLine: "))) << failure.toStdString();
            continue;
        }
        accepted << files[i];
        saved << QStringLiteral("s%1.xml").arg(i, 4, 10, QLatin1Char('0'));
        WriteFile(dir, saved.last(), text);
        // A saved text is a fixed point of loading and saving.
        EXPECT_EQ(XmlDocument::LoadFromText(text)->SaveToText(), text) << files[i].toStdString();
    }
    EXPECT_EQ(disagreements, 0);
    // Both verdicts occur, or the mutations test nothing.
    EXPECT_GT(accepted.size(), 300);
    EXPECT_GT(refused.size(), 300);

    EXPECT_TRUE(RefusedByXmllint(dir, saved).isEmpty());
    const QStringList originalForms = CanonicalForms(dir, accepted);
    const QStringList savedForms = CanonicalForms(dir, saved);
    ASSERT_EQ(originalForms.size(), accepted.size());
    ASSERT_EQ(savedForms.size(), saved.size());
    int different = 0;
    for (qsizetype i = 0; i < accepted.size(); ++i) {
        QString original = originalForms[i];
        QString copy = savedForms[i];
        if (inputs[accepted[i].mid(1, 4).toInt()].contains("<![CDATA[")) {
            // Canonical XML joins a CDATA section with the text around it, so white space that the
            // saver leaves out between elements shows at the start or end of such text.
            static const QRegularExpression afterTag(QStringLiteral(">\\s+")), beforeTag(QStringLiteral("\\s+<"));
            for (QString *form : {&original, &copy})
                form->replace(afterTag, QStringLiteral(">")).replace(beforeTag, QStringLiteral("<"));
        }
        if (copy != original && ++different <= 5)
            ADD_FAILURE() << accepted[i].toStdString() << " saves to other XML:\n"
                          << original.left(400).toStdString() << "\n" << copy.left(400).toStdString();
    }
    EXPECT_EQ(different, 0);
}

} // namespace
} // namespace qorv
