#pragma once
// What an enumeration value shows for Text, its registered caption or else its name
// (TPropBase::GetEnumCaption): blanks for underscores, and the edition's own name of a model.
#include <QString>

namespace qorv {

QString ShownEnumCaption(QString Text);

} // namespace qorv
