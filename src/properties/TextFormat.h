#pragma once
// Filling format texts that may come from a translation.
#include <QString>
#include <QVariant>

#include <initializer_list>

namespace qorv {

// Fills the placeholders of Format in order with Args: "%d", "%u", "%x", "%s", each optionally as
// "%[index:][-][width][.precision]type" ("%2.2d", "%1:s"). Width pads with blanks (on the right
// with "-"), precision gives integers a minimum digit count and cuts texts; both count at most 1024.
// "%%" is a "%". Unlike
// printf a translated text can do no harm: a placeholder with no argument left stays as written,
// arguments without a placeholder are dropped, and a text argument for "%d" is inserted as it is.
QString FormatText(const QString &format, std::initializer_list<QVariant> args);

} // namespace qorv
