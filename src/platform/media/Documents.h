#pragma once

#include "MediaModule.h"

// The module's PDF pages and printing (see MediaModule.h).
namespace Documents {
PdfPages* newPdfPages(QWidget* parent);
PrintService* newPrintService();
}  // namespace Documents
