#pragma once
// Kept for the files that name it; the printers live in QtPrinters.h.
#include "QtPrinters.h"
