#pragma once

#include <QImage>
#include <QString>

// The company logo of the report layouts: when the program folder holds
// "CompanyLogo" with the extension ".GIF", ".BMP" or ".JPG" (tried in that
// order, the extension in either letter case), it replaces the designed
// picture of a layout's logo image, fitted into the image's designed box.

// What the logo routines need of an image element of a report layout. The
// report engine's image element implements it. Positions and sizes are in
// twips (1440 to the inch).
class ReportImage {
public:
    virtual ~ReportImage() = default;

    // Switches the element to its zoom mode, in which it scales its picture
    // into its own box keeping the picture's proportions; false when the
    // element has no such mode.
    virtual bool SetZoomMode() = 0;
    virtual void SetVisible(bool visible) = 0;
    virtual long Left() const = 0;
    virtual long Top() const = 0;
    virtual long Width() const = 0;
    virtual long Height() const = 0;
    virtual void SetGeometry(long left, long top, long width, long height) = 0;
    // Replaces the element's picture.
    virtual void SetPicture(const QImage& picture) = 0;
    // 0 top left, 1 bottom right, 2 centred in the box (zoom mode).
    virtual void SetPictureAlignment(int code) = 0;
    // Stretching makes the picture fill the element exactly.
    virtual void SetStretch(bool stretch) = 0;
    virtual void Refresh() {}
};

// A place in the layout, in twips.
struct TwipsRect {
    long left = 0;
    long top = 0;
    long width = 0;
    long height = 0;
    bool operator==(const TwipsRect&) const = default;
};

// The company logo file of the program folder, or empty when there is none.
QString CompanyLogoFile();

// Puts the company logo, when there is one, into the image, fitted into its
// designed box (alignment 0 top left, 2 centred). Without a logo file the
// image keeps its designed picture; a failure leaves it as it is.
void LoadCompanyLogo(ReportImage& image, qint16 alignment);

// Loads a picture file into the image and fits it into the box of the given
// height and width (twips) that starts at the image's current position. A
// file that does not exist is reported ("Image was not found ...") and leaves
// the image hidden.
void LoadPictureFit(const QString& file, ReportImage& image, qint16 alignment, long boxHeight, long boxWidth);

// Where a picture of the given proportions goes in a box when the image
// cannot zoom: as large as fits keeping its proportions, placed by the
// alignment code (0 top left, 1 bottom right, 2 centred; any other code at
// the top left as loaded).
TwipsRect FitPicture(const QSizeF& picture, const TwipsRect& box, int alignment);
