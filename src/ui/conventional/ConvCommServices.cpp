#include "ui/conventional/ConvCommServices.h"

#include "moc_ConvCommServices.cpp"
