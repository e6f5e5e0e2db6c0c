#pragma once

#include "platform/report/Report.h"

#include <QFont>
#include <QImage>
#include <QString>

#include <functional>

class QPainter;
class QPagedPaintDevice;

namespace report {

// The font a layout font prints with: Arial and Times New Roman map to the
// metric-compatible Liberation Sans and Serif. Sizes are in twips (pixel size
// = points x 20), so a fractional point size such as 14.5 is kept and text is
// measured in the layout's own unit.
QFont ToQFont(const Font& font);

// Paints one page with 1 twip = SCALE device units, origin at the paper's corner.
void PaintPage(QPainter& painter, const Page& page, double scale);

// One page as a picture at DPI dots per inch (the preview).
QImage RenderPage(const Document& document, int pageIndex, double dpi);

// Writes every page to a PDF file; false when the file cannot be written.
bool WritePdf(const Document& document, const QString& path, const QString& title);

// DiskFull: the disk holding the file had no room left for it.
enum class PdfResult { Written, Failed, Stopped, DiskFull };
// The same, page by page: PROGRESS is told each page written (from 1) and
// stops the writing by returning false. The file appears only once it is
// whole: a failed or stopped writing leaves the file that was there before,
// or none.
PdfResult WritePdf(const Document& document, const QString& path, const QString& title,
                   const std::function<bool(int written, int pages)>& progress);

// Prints every page on the device (a printer), origin at the paper's corner.
void PrintDocument(const Document& document, QPagedPaintDevice& device, int resolution);

// The pages as plain text: the texts of each page sorted by line (top), then
// by position (left), spaced by their position; pages separated by a form feed.
QString DocumentText(const Document& document);

} // namespace report
