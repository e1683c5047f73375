#pragma once

#include "core/fileio.h"

#include <QString>

#include <optional>

// How the teacher has the windows shown, a file of our own in the configuration folder (the
// data folder may be shared by a school): UTF-8 CSV, a setting a row.
//   setting,value
//   text size,150
namespace viewsettings {

inline constexpr char16_t FileName[] = u"talvview.csv";
inline constexpr char16_t What[] = u"view settings";

// The text sizes offered, in per cent.
inline constexpr int TextSizes[] = {100, 125, 150, 200};

struct View {
    std::optional<int> textSize; // per cent; none until the teacher has chosen one
};

struct Read {
    View view;
    fileio::Outcome outcome; // a missing file is no problem
    QString keptAs;          // where a damaged file was moved
};

// A text size that is not one of TextSizes reads as none.
Read read(const QString& path);
fileio::Outcome write(const QString& path, const View& view);

} // namespace viewsettings
