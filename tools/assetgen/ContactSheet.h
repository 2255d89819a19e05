#pragma once
#include "AssetSet.h"

#include <QImage>

// One overview picture of every asset with its file name, for reviewing the
// art at a glance.
class ContactSheet {
public:
    static QImage compose(const AssetSet& assets);
};
