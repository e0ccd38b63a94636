#pragma once

#include <QQuickItem>
#include <QString>

namespace orvanta {

// The first item named `name` in the tree below `item`, `item` itself included.
inline QQuickItem* findItem(QQuickItem* item, const QString& name) {
    if (item->objectName() == name)
        return item;
    for (QQuickItem* child : item->childItems()) {
        if (QQuickItem* found = findItem(child, name))
            return found;
    }
    return nullptr;
}

}  // namespace orvanta
