/*
 * Binds a panel file to its root class and gathers the descriptors reachable from that root, depth
 * first, through item and child links. The list is built on the first call and the same vector is
 * returned afterwards.
 */
#include "documents/ITovraPanel.h"

#include <algorithm>
#include <functional>

namespace qorv::ITovraPanel {

IXMLTovraPanel LoadTovraPanel(const QString &fileName)
{
    return LoadDocument<IXMLTovraPanel>(fileName, RootName);
}

const std::vector<const ElementDescriptor *> &TovraPanelDescriptors()
{
    static const std::vector<const ElementDescriptor *> all = [] {
        std::vector<const ElementDescriptor *> found;
        // Events hangs under seven parents; each class is listed where it is first reached.
        std::function<void(const ElementDescriptor &)> visit = [&](const ElementDescriptor &element) {
            // Descriptors are compared by address. Since an element is entered before its children
            // are visited, this check also ends the recursion where classes lead back to one
            // another.
            if (std::find(found.begin(), found.end(), &element) != found.end())
                return;
            found.push_back(&element);
            if (element.Item)
                visit(element.Item());
            for (const MemberDescriptor &member : element.Members) {
                if (member.Kind == MemberKind::Child)
                    visit(member.Child());
            }
        };
        visit(TXMLTovraPanelType::Descriptor());
        return found;
    }();
    return all;
}

} // namespace qorv::ITovraPanel
