#pragma once
// A transformation file (".xtr") read into what our datasets need: the rows a transform selects, the
// fields of each level in their declared order, and where each field's value comes from.
//
// Only the written form is taken. A path is a backslash before each element name; a value path ends
// in "@" and the attribute name with no separator before it: "@Version" (the row element's own
// attribute), "\Modem@PhoneNumber", "\Dialer\AdvancedConfiguration@LineCut1Duration". Any other form
// is refused, naming the transform and the path.
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

namespace qorv {

enum class TFieldType { ftString, ftI4, ftI2, ftNested };

struct TFieldDef
{
    QString Name;
    TFieldType Type = TFieldType::ftString;
    int Width = 0; // declared width of a string field; kept, never used to cut a value
};

// A value's source below the row element: the first element that Elements reaches (none: the row
// element itself), then its attribute.
struct TValuePath
{
    QStringList Elements;
    QString Attribute;
    // Attribute as the document's names are spelled: a report reads it from every row.
    QByteArray AttributeUtf8;
};

// One level of a dataset: the elements that become its rows, its fields in declared order, the
// source of each plain field, and the nested levels (one per nested field, in field order).
struct TRowSelection
{
    QString Name;          // the nested field's name; empty for the main level
    QStringList From;      // row elements: from the document root for the main level, else below the row
    std::vector<TFieldDef> Fields;
    std::vector<TValuePath> Sources;    // per field; empty for nested and for unselected fields
    std::vector<TRowSelection> Nested;  // in the order of the nested fields
};

class TTransform
{
public:
    // Parses the whole text; throws qorv::Exception naming Name on anything it cannot take.
    static TTransform Parse(const QString &Name, const QByteArray &Text);

    QString Name() const { return FName; }
    bool ReadsDocument() const { return FToCds; } // "ToCds"; false for a "ToXml" writer
    QString RootName() const { return FRootName; }
    const TRowSelection &Rows() const { return FRows; }

    // Every path this transform reads, checked against the document layout the file itself declares
    // (its schema for a reader, its result skeleton for a writer). Empty when all resolve, else one
    // line per path that does not.
    QStringList UnresolvedPaths() const;

private:
    QString FName;
    bool FToCds = true;
    QString FRootName;
    TRowSelection FRows;
    QByteArray FLayout; // the schema (reader) or the result skeleton (writer)
    std::vector<QStringList> FReadPaths; // element paths from the root, the last entry "@attr" or an element
};

// The built-in transform of that file name (case-insensitive), parsed once. Throws when the program
// carries no transform of that name.
const TTransform &BuiltinTransform(const QString &FileName);
// The file names of every built-in transform, in the order the program writes them.
QStringList BuiltinTransformNames();

} // namespace qorv
