#pragma once
// Conventional panel documents for the report tests: a new document of a model, changed where a
// test needs it, written to a folder.
#include "documents/DefaultConvPanels.h"
#include "documents/XmlDocument.h"
#include "documents/XmlElement.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace qorv::test {

class ConvDoc
{
public:
    explicit ConvDoc(const QByteArray &Xml) : FDoc(XmlDocument::LoadFromText(Xml)) {}

    static ConvDoc KelmB() { return ConvDoc(DefaultKelmBPanelXml()); } // 5 IDC zones
    static ConvDoc KelmC() { return ConvDoc(DefaultKelmCPanelXml()); } // 10 IDC zones
    static ConvDoc Brom() { return ConvDoc(DefaultBromCPanelXml(QStringLiteral("BromC"))); }

    // The element at Path from the root: names separated by "/", "#n" picking the n-th of that name
    // (1-based; the first without it). "" is the root.
    XmlElement At(const QString &Path) const
    {
        XmlElement element = FDoc->DocumentElement();
        for (const QString &part : Path.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
            const QStringList nameIndex = part.split(QLatin1Char('#'));
            int wanted = nameIndex.size() > 1 ? nameIndex[1].toInt() : 1;
            XmlElement found;
            for (const XmlElement &child : element.ChildElements())
                if (child.NodeName() == nameIndex[0] && --wanted == 0) {
                    found = child;
                    break;
                }
            EXPECT_FALSE(found.IsNull()) << Path.toStdString();
            element = found;
        }
        return element;
    }
    ConvDoc &Set(const QString &Path, const QString &Attribute, const QString &Value)
    {
        At(Path).AddAttribute(Attribute, Value);
        return *this;
    }
    QString Get(const QString &Path, const QString &Attribute) const { return At(Path).AttributeValue(Attribute); }
    // Keeps the first Count items of the list at Path, or repeats its last one up to Count.
    ConvDoc &Resize(const QString &Path, int Count)
    {
        const XmlElement list = At(Path);
        QList<XmlElement> items = list.ChildElements();
        while (items.size() > Count)
            list.DeleteChild(items.takeLast());
        while (items.size() < Count) {
            items << list.AppendCopy(items.last());
            items.last().AddAttribute(QStringLiteral("Number"), QStringLiteral("%1").arg(items.size(), 2, 10, QLatin1Char('0')));
        }
        return *this;
    }
    int Count(const QString &Path) const { return int(At(Path).ChildElements().size()); }
    void Save(const QString &FileName) const { FDoc->SaveToFile(FileName); }

private:
    XmlDocumentPtr FDoc;
};

} // namespace qorv::test
