/*
 * Finds a logo picture in the program folder and fits it into an image element of a report layout.
 * LoadCompanyLogo gets the file from CompanyLogoFile and passes it to LoadPictureFit, which reads
 * it and puts it on the element. An element with a zoom mode scales the picture itself; for
 * another, FitPicture works out the rectangle and the element stretches the picture over it.
 */
#include "services/CompanyLogo.h"

#include "services/ErrorReport.h"
#include "state/MessageState.h"
#include "state/ProgramIdentity.h"
#include "platform/system/MessageBox.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>

#include <cmath>

namespace {

// Twips per pixel of a picture, from its own resolution (96 dpi when it has none).
double TwipsPerPixel(const QImage& picture, bool horizontal)
{
    const int dotsPerMeter = horizontal ? picture.dotsPerMeterX() : picture.dotsPerMeterY();
    // 3780 dots per metre give 3780 * 0.0254 = 96.01 dpi, so just under 15 twips per pixel.
    const double dpi = dotsPerMeter > 0 ? dotsPerMeter * 0.0254 : 96.0;
    return 1440.0 / dpi;
}

} // namespace

QString CompanyLogoFile()
{
    // QDir takes an empty path as the current folder, so without this test a logo could come from
    // wherever the program was started.
    if (gProgramFolder.isEmpty())
        return {};
    const QDir folder(gProgramFolder);
    const QStringList files = folder.entryList(QDir::Files, QDir::Name);
    // One extension is tried in every letter case before the next. The result is a plain join, so
    // gProgramFolder must end in a separator.
    for (const char* extension : {".GIF", ".BMP", ".JPG"}) {
        const QString name = QStringLiteral("CompanyLogo") + QLatin1String(extension);
        if (QFileInfo(folder.filePath(name)).isFile())
            return gProgramFolder + name;
        // The file may have been copied with the extension (or the name) in
        // other letters.
        for (const QString& file : files)
            if (file.compare(name, Qt::CaseInsensitive) == 0)
                return gProgramFolder + file;
    }
    return {};
}

TwipsRect FitPicture(const QSizeF& picture, const TwipsRect& box, int alignment)
{
    // The whole box is the answer for equal proportions and for an empty size, which would
    // otherwise divide by zero.
    TwipsRect r{box.left, box.top, box.width, box.height};
    if (picture.width() <= 0 || picture.height() <= 0 || box.width <= 0 || box.height <= 0)
        return r;
    const double boxRatio = double(box.height) / double(box.width);
    const double pictureRatio = picture.height() / picture.width();
    if (pictureRatio > boxRatio) {
        r.height = box.height;
        r.width = std::lround(box.height / pictureRatio);
    } else if (pictureRatio < boxRatio) {
        r.width = box.width;
        r.height = std::lround(box.width * pictureRatio);
    }
    // A 1000 x 2000 picture in a 3000 x 3000 box becomes 1500 wide, leaving 1500 free: code 1
    // moves it right by 1500, code 2 by 750.
    switch (alignment) {
    case 1:
        r.top = box.top + box.height - r.height;
        r.left = box.left + box.width - r.width;
        break;
    case 2:
        r.top = box.top + (box.height - r.height) / 2;
        r.left = box.left + (box.width - r.width) / 2;
        break;
    default:
        break;
    }
    return r;
}

void LoadPictureFit(const QString& file, ReportImage& image, qint16 alignment, long boxHeight, long boxWidth)
{
    const bool zoom = image.SetZoomMode();
    image.SetVisible(false);
    const long top = image.Top();
    const long left = image.Left();
    if (file.isEmpty()) {
        image.SetVisible(true);
        return;
    }
    if (!QFileInfo(file).isFile()) {
        ShowMessage(QStringLiteral("Image was not found at the specified location.  The file may ")
            + QStringLiteral("have been renamed or moved.  Please select a new file name."), vbOKOnly | vbExclamation);
        return;
    }
    QImageReader reader(file);
    reader.setDecideFormatFromContent(true);
    const QImage picture = reader.read();
    if (zoom) {
        // The element scales the picture into its box itself.
        if (!picture.isNull())
            image.SetPicture(picture);
        image.SetPictureAlignment(alignment);
        image.SetVisible(true);
        return;
    }
    image.SetStretch(false);
    if (!picture.isNull()) {
        // A picture that cannot be read leaves the designed one, still fitted.
        image.SetPicture(picture);
        // Each axis uses its own resolution, so pixels that are not square keep their true
        // proportions.
        const QSizeF own(picture.width() * TwipsPerPixel(picture, true), picture.height() * TwipsPerPixel(picture, false));
        const TwipsRect placed = FitPicture(own, TwipsRect{left, top, boxWidth, boxHeight}, alignment);
        image.SetGeometry(placed.left, placed.top, placed.width, placed.height);
    }
    // Stretching comes back on only now that the element has the picture's proportions, so filling
    // it distorts nothing.
    image.SetStretch(true);
    image.Refresh();
    image.SetVisible(true);
}

void LoadCompanyLogo(ReportImage& image, qint16 alignment)
{
    try {
        const QString file = CompanyLogoFile();
        if (file.isEmpty())
            return;
        LoadPictureFit(file, image, alignment, image.Height(), image.Width());
    } catch (const ProgramTerminated&) {
        // ProgramTerminated is a std::exception too; the handler below would swallow it and the
        // program would go on.
        throw;
    } catch (const std::exception&) {
        // A report prints with its designed picture rather than not at all.
    }
}
