// The windows' sizes and fonts are given in design pixels of a 120 dpi screen; Qt places widgets
// in logical pixels of 96 per inch, and scales those to the screen itself. The layouts take the
// design sizes as the least and first sizes of their widgets and grow them for larger texts.
#pragma once

#include <QApplication>
#include <QFileDialog>
#include <QFont>
#include <QHeaderView>
#include <QTreeView>
#include <cmath>

namespace porvel {

constexpr double kDesignDpi = 120.0;
constexpr double kLogicalDpi = 96.0;

inline int Design(int designPixels) {
    return static_cast<int>(std::lround(designPixels * kLogicalDpi / kDesignDpi));
}

// The windows were drawn for a desktop font of 9 points. A window's font of `designPixels` keeps
// the design's height on such a desktop and grows as the desktop's font and dots per inch do.
constexpr double kDesignDesktopPoints = 9.0;

inline QFont DesignFont(int designPixels) {
    QFont font = QApplication::font();
    const double desktop = font.pointSizeF() > 0 ? font.pointSizeF() : kDesignDesktopPoints;
    font.setPointSizeF(Design(designPixels) * 72.0 / kLogicalDpi * desktop / kDesignDesktopPoints);
    return font;
}

// The toolkit's file dialogs open too narrow to show a file's date whole; the program's open
// wide enough for every column of their list.
inline void SizeFileDialog(QFileDialog& dialog) {
    constexpr QSize kFileDialogSize(820, 500);
    dialog.resize(dialog.sizeHint().expandedTo(kFileDialogSize));
    // The toolkit's own dialog gives the room to its last column, the date.
    if (auto* list = dialog.findChild<QTreeView*>(QStringLiteral("treeView")))
        list->header()->setStretchLastSection(true);
}

}  // namespace porvel
