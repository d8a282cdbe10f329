#pragma once
// How a message becomes a short message, the same for the client that sends
// one and the server that queues it: the nine short-message options of a
// message (InscribeSet), the signature they choose, the reply code, the text
// and priority, and the number text whose items ("person@mobile") are cut
// into batches at "&".
//
// InscribeSet, position by position: 1 company short name, 2 department, 3
// employee name, 4 mobile number (each "1" puts the sender's value into the
// signature); 5 the reply code before the text; 6 send with nickname; 7 hint
// only (the first 50 characters of the text); 8 the priority digit; 9 send a
// short message at all. The outside persons' messages have the first eight.

#include <QString>
#include <QStringList>

namespace orvia::messages {

inline constexpr const char* DefaultInscribeSet = "001011050";
inline constexpr int DefaultSmsPriority = 5;
inline constexpr int HintLength = 50;
// A number text passes this many characters per batch before an "&" follows.
inline constexpr int NumberBatchLength = 7900;

// Receiver kinds of a message party.
enum class PartyType { Employee = 1, OutsidePerson = 2, PhoneNumber = 3 };

// A shorter text is completed with the default's characters from its own length on.
QString completeInscribeSet(const QString& given);
// Whether position `pos` (1-based) is "1".
bool inscribeOn(const QString& inscribeSet, int pos);

struct SenderSignature {
    QString comShortName, deptNm, empNm, mobileNo;
};

// The parts positions 1 to 4 choose, in that order, without separators.
QString smsSignature(const QString& inscribeSet, const SenderSignature& sender);
// The message number modulo 10000 followed by "@" with position 5 on; empty
// otherwise or for a number that is no integer.
QString smsReplyCode(const QString& inscribeSet, const QString& infoNo);
// The text, cut to its first 50 characters when the options are whole and
// ask for a hint only.
QString smsBody(const QString& inscribeSet, const QString& text);
// Reply code, signature, ":" and the text; for outside persons the signature
// follows the text in brackets.
QString smsText(const QString& inscribeSet, const QString& infoNo, const SenderSignature& sender, const QString& text,
                int receiverType);
// The digit at position 8 of whole options (eight or nine positions), else 5.
int smsPriority(const QString& inscribeSet);

// Items joined by ","; each time the text passes a further 7900 characters
// after an item, "&" follows that item.
QString joinNumberItems(const QStringList& items, int batchLength = NumberBatchLength);
// The batches of a number text: the text up to each "&", the next batch
// starting after the "&" and the "," behind it.
QStringList numberBatches(const QString& numberText);
// One item "person@mobile" of a batch.
struct NumberItem {
    QString person, mobile;
};
QList<NumberItem> numberItems(const QString& batch);

} // namespace orvia::messages
