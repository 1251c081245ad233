#pragma once
// The training macro document (.MAC): a root Training holding Command elements, each holding Param
// elements; every value is a text attribute.
#include "documents/XmlBinding.h"

namespace qorv::ITraining {

#define QORV_BINDING_TABLE "ui/training/ITraining.def"
#include "documents/BindingTable.inc"
#undef QORV_BINDING_TABLE

inline constexpr const char *RootName = "Training";

// Fails with the loader's message when the file is missing or not well formed.
IXMLTraining LoadTraining(const QString &fileName);

} // namespace qorv::ITraining
