#pragma once
#include <string>

#include "q/QProperty.h"

namespace zem {
class DisplayObject;
}

// Placement of elements relative to the stage: fractions of its size, alignment codes and
// scales. Each record is applied in list order on the element as it stands at that moment.
class QsetProperties {
public:
    // Applies the records in order: "x", "y" (fractions of the stage), "align" (a code or
    // "center"), "fullScreen", "scaleFactor", "scaleByWidth", "scaleByHeight", or any
    // numeric property name of the element; names the element lacks are ignored.
    static void setProperties(zem::DisplayObject* element, const QProperties& properties);

    // Shifts the element from where it stands by its scaled size: "tl", "tc", "tr", "cl",
    // "cc", "cr", "bl", "bc", "br"; other codes do nothing.
    static void setAlign(zem::DisplayObject* element, const std::string& code);
    static void setX(zem::DisplayObject* element, double fraction);
    static void setY(zem::DisplayObject* element, double fraction);
    static void setPosition(zem::DisplayObject* element, double fx, double fy);
    static void setWidth(zem::DisplayObject* element, double fraction);
    static void setHeight(zem::DisplayObject* element, double fraction);
    static void setSize(zem::DisplayObject* element, double fw, double fh);
    // Both scales = the runtime's scaleFactor x factor.
    static void setScaleFactor(zem::DisplayObject* element, double factor);
    // A uniform scale that makes the width the stage width x fraction (or the reference's
    // width x fraction).
    static void setScaleByWidth(zem::DisplayObject* element, double fraction,
                                const zem::DisplayObject* reference = nullptr);
    static void setScaleByHeight(zem::DisplayObject* element, double fraction);
};
