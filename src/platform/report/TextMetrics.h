#pragma once

// The fonts of a run and the widths of texts set in them, and the wrapping
// of a text into lines.
#include "platform/report/ReportModel.h"
#include "platform/report/ReportRender.h"

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QStringList>

#include <memory>
#include <vector>

namespace report::engine {

// The fonts of a run and the widths of the texts set in them, each measured
// once: the rows of a long report repeat a few fonts and many of the same
// texts (dates, codes, captions).
class TextMetrics {
public:
    struct Face {
        Font key;
        QFont font;
        QFontMetricsF metrics;
        double lineHeight;
        QHash<QString, double> advances;
    };

    Face& FaceOf(const Font& f)
    {
        for (const std::unique_ptr<Face>& face : m_faces)
            if (face->key == f)
                return *face;
        const QFont font = ToQFont(f);
        const QFontMetricsF metrics(font);
        m_faces.push_back(std::unique_ptr<Face>(new Face{f, font, metrics, metrics.height(), {}}));
        return *m_faces.back();
    }

    static double Advance(Face& face, const QString& text)
    {
        auto it = face.advances.constFind(text);
        if (it != face.advances.constEnd())
            return *it;
        if (face.advances.size() >= kMaxTexts)
            face.advances.clear();  // texts that never repeat: keep the memory bounded
        return *face.advances.insert(text, face.metrics.horizontalAdvance(text));
    }

private:
    static constexpr qsizetype kMaxTexts = 100000;
    std::vector<std::unique_ptr<Face>> m_faces;
};

// The lines of a text in a box WIDTH wide.
QStringList WrapText(const QString& text, TextMetrics::Face& face, double width, bool wrap);

// The size a text is set in: its own, or for a box that shrinks to fit the
// largest half-point size down to its floor at which every paragraph fits
// on one line (the floor when none does).
double FittedSize(const Control& c, double width, TextMetrics& metrics);

// The size a wrapping text is set in so that its widest word fits a line of
// WIDTH: F's own when it does, else the largest half-point size down to 7
// pt at which it does; F's own again when none does (the word is broken).
double WordFittedSize(const QString& text, Font f, double width, TextMetrics& metrics);

} // namespace report::engine
