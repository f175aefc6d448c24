#include "waitlist/StatusKey.h"

#include "app/ComponentStyles.h"
#include "app/Fonts.h"
#include "touch/dcTouchButton.h"

namespace waitlist {

touch::TdcTouchButton* StatusKey(QWidget* box, const QString& caption, const QRect& where, int fontPixels) {
    auto* key = new touch::TdcTouchButton(box);
    app::SetTag(key, 99);
    key->SetCaption(caption);
    key->SetColor(Qt::white);
    key->SetColorWhenDown(touch::clSilver);
    key->SetGroupIndex(1);
    key->setFont(app::ArialFont(fontPixels, true));
    key->setGeometry(where);
    return key;
}

} // namespace waitlist
