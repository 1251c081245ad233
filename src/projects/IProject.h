#pragma once
// The project document (Project.XML) of one project version.
#include "documents/XmlBinding.h"

namespace qorv::XmlGetters {

// Reads an absent attribute as empty text without adding it: a container made for a new item keeps
// only the attributes it was given until the user fills in the others.
struct AbsentAsEmpty : PlainSetter
{
    static constexpr GetterKind Kind = GetterKind::Custom;
    static QString Get(const XmlElement &Element, const char *Name)
    {
        return Element.AttributeValue(QString::fromLatin1(Name));
    }
};

} // namespace qorv::XmlGetters

namespace qorv::IProject {

#define QORV_BINDING_TABLE "projects/IProject.def"
#include "documents/BindingTable.inc"
#undef QORV_BINDING_TABLE

inline constexpr const char *RootName = "Project";

// Loads an existing Project.XML; a missing or malformed file fails with the loader's message.
IXMLProject LoadProject(const QString &FileName);

} // namespace qorv::IProject
