// Helpers shared by the tests of the built-in tables, lookup tables and transformation files.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QXmlStreamReader>

#include "foundation/BuiltinFiles.h"

#include <utility>
#include <vector>

namespace qorv::test {

using qorv::BuiltinDataText;
using qorv::XmlDeclaration;

// Attributes of an element, in document order.
struct XmlAttributes {
    std::vector<std::pair<QString, QString>> attributes;

    bool has(const QString &name) const
    {
        for (const auto &a : attributes)
            if (a.first == name)
                return true;
        return false;
    }
    QString text(const QString &name) const
    {
        for (const auto &a : attributes)
            if (a.first == name)
                return a.second;
        return {};
    }
    int number(const QString &name) const { return text(name).toInt(); }
    QStringList names() const
    {
        QStringList result;
        for (const auto &a : attributes)
            result << a.first;
        return result;
    }
    void read(const QXmlStreamAttributes &from)
    {
        for (const auto &a : from)
            attributes.emplace_back(a.qualifiedName().toString(), a.value().toString());
    }
};

// One row element of a table.
struct XmlRow : XmlAttributes {
    QString element;
};

struct XmlTable {
    QString root;
    std::vector<XmlRow> rows;
    QString error;   // empty when the text is well-formed
};

// Reads the root's child elements as rows (their own children are not looked at).
inline XmlTable ReadTable(const QByteArray &text)
{
    XmlTable table;
    QXmlStreamReader xml(text);
    int depth = 0;
    while (!xml.atEnd()) {
        const auto token = xml.readNext();
        if (token == QXmlStreamReader::StartElement) {
            ++depth;
            if (depth == 1) {
                table.root = xml.name().toString();
            } else if (depth == 2) {
                XmlRow row;
                row.element = xml.name().toString();
                row.read(xml.attributes());
                table.rows.push_back(std::move(row));
            }
        } else if (token == QXmlStreamReader::EndElement) {
            --depth;
        }
    }
    if (xml.hasError())
        table.error = xml.errorString();
    return table;
}

// True when every line break is CR LF and the text does not end with one.
inline bool HasCrLfLinesAndNoFinalLineEnd(const QByteArray &text)
{
    if (text.endsWith('\n') || text.endsWith('\r'))
        return false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r'))
            return false;
        if (text[i] == '\r' && (i + 1 >= text.size() || text[i + 1] != '\n'))
            return false;
    }
    return true;
}

// The text form every table shares: the declaration line, the root's start tag, one line per row,
// the root's end tag; CR LF between lines and none after the last. Gives the lines without their CR.
inline QList<QByteArray> ExpectTableText(const QByteArray &text, const QByteArray &root, size_t rows)
{
    EXPECT_TRUE(HasCrLfLinesAndNoFinalLineEnd(text));
    QList<QByteArray> lines = text.split('\n');
    for (QByteArray &line : lines)
        if (line.endsWith('\r'))
            line.chop(1);
    EXPECT_EQ(size_t(lines.size()), rows + 3);
    if (size_t(lines.size()) != rows + 3)
        return {};
    EXPECT_EQ(lines.first(), XmlDeclaration());
    EXPECT_EQ(lines[1], "<" + root + ">");
    EXPECT_EQ(lines.last(), "</" + root + ">");
    return lines;
}

} // namespace qorv::test
