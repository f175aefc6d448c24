# The card services' readers of outside text (replies, device reports), which need no widgets and no layer
# above core: the fuzz targets of tests/fuzz build from these.
set(OVT_CARD_READER_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/BatchTotals.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CardAction.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CardDevices.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CardReplyReading.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CardTransaction.cpp
  ${CMAKE_CURRENT_LIST_DIR}/JsonValue.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Money.cpp
  ${CMAKE_CURRENT_LIST_DIR}/XmlReply.cpp
)
