#pragma once

// The kinds of settings a card request depends on. Their numbers are those the suite stores.
namespace cards {

// The kind of merchant account a request was charged to.
enum class MerchantType { Unknown = 0, InStore = 1, PhoneOrder = 2, Internet = 3, GiftCard = 4 };

enum class Frequency { OneTime = 0, Recurring = 1 };

// How the station reaches the processor: not set up, straight to the processor's hosts, or through the
// restaurant's card server.
enum class ConnectionType { None = 0, ProcessorDirect = 1, CardServer = 2 };

// Which follow-up requests name an earlier transaction by its record number (token): none, every one
// (processor tokens), or only void sales and tip adjustments (card-server tokens).
enum class TokenType { None = 0, Processor = 1, CardServer = 2 };

enum class CardServerType { Live = 0, Test = 1, TestStandIn = 2 };

// The card processor: the first is reached with processor tokens, the second and others through the card
// server with its tokens.
enum class Processor { None = 0, First = 1, Second = 2, Other = 3 };

// The road of gift-card actions: none, gift tags in the card request, or the gift library.
enum class GiftProcessor { None = 0, CardRequests = 1, GiftLibrary = 2 };

// Which payment control a request goes to: the card reader's, the EMV device's, or the one the transaction
// chose.
enum class ControlChoice { Reader = 0, Emv = 1, ByTransaction = 2 };

} // namespace cards
