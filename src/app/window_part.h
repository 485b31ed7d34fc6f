// WindowPart: a part of the main window that shows texts and retitles itself from its own text
// table when the window's language changes.
#pragma once

#include "base/language.h"

namespace porvel {

class WindowPart {
public:
    virtual ~WindowPart() = default;
    virtual void ApplyTexts(Language language) = 0;
};

}  // namespace porvel
