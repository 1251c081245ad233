#include "ui/conventional/PanelRuleNotices.h"

#include "moc_PanelRuleNotices.cpp"
