#pragma once
// A walk over a pugixml tree without recursion: a file decides how deep its elements nest, and
// deeply nested input must not exhaust the stack.
#include <pugixml.hpp>

namespace qorv {

// Visits Top and every node below it in document order: Enter before a node's children, Leave after
// them. Leave may remove the node it is given from its parent (not Top): the walk has already moved
// on from it.
template <class EnterVisit, class LeaveVisit>
void WalkTree(pugi::xml_node Top, EnterVisit &&Enter, LeaveVisit &&Leave)
{
    pugi::xml_node node = Top;
    Enter(node);
    pugi::xml_node next = node.first_child();
    for (;;) {
        if (next) {
            node = next;
            Enter(node);
            next = node.first_child();
            continue;
        }
        if (node == Top) {
            Leave(node);
            return;
        }
        const pugi::xml_node parent = node.parent();
        next = node.next_sibling();
        Leave(node);
        node = parent;
    }
}

template <class EnterVisit>
void WalkTree(pugi::xml_node Top, EnterVisit &&Enter)
{
    WalkTree(Top, Enter, [](pugi::xml_node) {});
}

} // namespace qorv
