/*
 * Creates one status key as a child of the box, with its caption, white and silver colours, group
 * 1, a bold Arial font of fontPixels pixels and the given geometry, and returns it.
 */
#include "waitlist/StatusKey.h"

#include "touch/TouchKey.h"
#include "ui/ComponentStyles.h"
#include "ui/Fonts.h"

namespace waitlist {

touch::TouchKey* StatusKey(QWidget* box, const QString& caption, const QRect& where, int fontPixels) {
    auto* key = new touch::TouchKey(box);
    ui::SetTag(key, 99);
    key->SetCaption(caption);
    key->SetColor(Qt::white);
    key->SetColorWhenDown(touch::clSilver);
    key->SetGroupIndex(1);
    key->setFont(ui::ArialFont(fontPixels, true));
    key->setGeometry(where);
    return key;
}

} // namespace waitlist
