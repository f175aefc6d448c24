#pragma once

#include <QString>

namespace cards {

// What a card request asks for. The numbers are stored in the transaction log and must not change.
enum class CardAction {
    None = 0,
    Sale = 1,
    Return = 2,
    VoidSale = 3,
    PreAuth = 4,
    PostAuth = 5,
    VoidReturn = 6,
    GratuityAdjust = 7,
    PurchaseAdjust = 8,
    AuthOnly = 9,
    ZeroAuth = 10,
    BarTabStart = 11,
    BarTabEnd = 12,
    BatchInquiry = 13,
    BatchSettle = 14,
    GiftBalance = 15,
    GiftSale = 16,
    GiftActivation = 17,
    GiftReturn = 18,
    GiftReload = 19,
    GiftVoidActivation = 20,
    GiftVoidReturn = 21,
    GiftVoidReload = 22,
    GiftVoidSale = 23,
    GetPrepaidStripe = 24,
    GetSignature = 25,
};

// The request's "TranCode"; the second name of an action is used when the record carries a token.
QString actionCodeName(CardAction action, bool haveToken);
// The action as people read it ("Credit Tip Adjust").
QString actionCodeDescription(CardAction action);
// "Credit", "Batch", "PrePaid", "Other" or empty.
QString transactionType(CardAction action);

inline bool isGiftAction(CardAction a) {
    return a >= CardAction::GiftBalance && a <= CardAction::GiftVoidSale;
}
inline bool isBatchAction(CardAction a) {
    return a == CardAction::BatchInquiry || a == CardAction::BatchSettle;
}

} // namespace cards
