/*
 * Reduces a document's bytes to a text that can be compared: they are converted to UTF-8, parsed,
 * stripped of empty parts and written out again without formatting.
 */
#include "documents/XmlContent.h"

#include "documents/XmlEncoding.h"
#include "documents/XmlWalk.h"

#include <pugixml.hpp>

#include <string>

namespace qorv {

namespace {

// Empty attributes on the way down, elements left empty on the way up: a child emptied of its own
// children leaves its parent empty in turn.
void DropEmptyParts(pugi::xml_node Top)
{
    WalkTree(
        Top,
        [](pugi::xml_node Node) {
            for (pugi::xml_attribute attribute = Node.first_attribute(); attribute;) {
                // The successor is fetched first because removing an attribute destroys it and its
                // link to the next.
                const pugi::xml_attribute next = attribute.next_attribute();
                if (*attribute.value() == 0)
                    Node.remove_attribute(attribute);
                attribute = next;
            }
        },
        [Top](pugi::xml_node Node) {
            // An element whose attributes were all empty passes this test because the way down has
            // already removed them. A text node counts as a child and keeps its element.
            if (Node != Top && Node.type() == pugi::node_element && !Node.first_attribute() && !Node.first_child())
                Node.parent().remove_child(Node);
        });
}

struct TContentWriter : pugi::xml_writer
{
    std::string Text;
    void write(const void *Data, size_t Size) override { Text.append(static_cast<const char *>(Data), Size); }
};

} // namespace

QByteArray XmlContentText(const QByteArray &FileText)
{
    const QByteArray utf8 = XmlBytesToUtf8(FileText);
    pugi::xml_document document;
    // The default parse options drop comments, processing instructions, the declaration and text
    // of white space alone, so differences in these do not show in the result.
    if (!document.load_buffer(utf8.constData(), static_cast<size_t>(utf8.size()), pugi::parse_default,
                              pugi::encoding_utf8))
        return FileText;
    DropEmptyParts(document);
    TContentWriter writer;
    document.save(writer, "", pugi::format_raw, pugi::encoding_utf8);
    return QByteArray::fromStdString(writer.Text);
}

} // namespace qorv
