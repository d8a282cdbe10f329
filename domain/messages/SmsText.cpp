/*
 * Turns a message and its option text into the short message, and packs receiver numbers into one
 * text that can be cut into batches again. The text is put together from reply code, signature and
 * body, each of which reads its own option positions. Joining and cutting belong together: the
 * cutter removes the comma that the joiner leaves behind each "&".
 */
#include "domain/messages/SmsText.h"

namespace orvia::messages {

QString completeInscribeSet(const QString& given)
{
    const QString fallback = QString::fromLatin1(DefaultInscribeSet);
    if (given.size() >= fallback.size()) return given;
    // "110" keeps its three characters and takes the default's from the fourth on, giving
    // "110011050".
    return given + fallback.mid(given.size());
}

// The length test comes first, so a short text counts as off; pos has to be 1 or more.
bool inscribeOn(const QString& inscribeSet, int pos) { return inscribeSet.size() >= pos && inscribeSet.at(pos - 1) == u'1'; }

namespace {
// Whole options carry their priority digit: eight positions in the outside
// persons' messages, nine (with the send mark) in the colleagues' ones.
bool whole(const QString& inscribeSet) { return inscribeSet.size() == 8 || inscribeSet.size() == 9; }
} // namespace

QString smsSignature(const QString& inscribeSet, const SenderSignature& sender)
{
    QString out;
    if (inscribeOn(inscribeSet, 1)) out += sender.comShortName;
    if (inscribeOn(inscribeSet, 2)) out += sender.deptNm;
    if (inscribeOn(inscribeSet, 3)) out += sender.empNm;
    if (inscribeOn(inscribeSet, 4)) out += sender.mobileNo;
    return out;
}

QString smsReplyCode(const QString& inscribeSet, const QString& infoNo)
{
    if (!inscribeOn(inscribeSet, 5)) return {};
    bool ok = false;
    const qlonglong number = infoNo.trimmed().toLongLong(&ok);
    if (!ok) return {};
    // 123456 gives "3456@"; leading zeros are lost, so 120007 gives "7@".
    return QString::number(number % 10000) + u'@';
}

QString smsBody(const QString& inscribeSet, const QString& text)
{
    return whole(inscribeSet) && inscribeOn(inscribeSet, 7) ? text.left(HintLength) : text;
}

QString smsText(const QString& inscribeSet, const QString& infoNo, const SenderSignature& sender, const QString& text,
                int receiverType)
{
    const QString code = smsReplyCode(inscribeSet, infoNo);
    const QString signature = smsSignature(inscribeSet, sender);
    const QString body = smsBody(inscribeSet, text);
    if (receiverType == int(PartyType::OutsidePerson)) return code + body + u'(' + signature + u')';
    return code + signature + u':' + body;
}

int smsPriority(const QString& inscribeSet)
{
    // The length test also guarantees that index 7 exists.
    if (!whole(inscribeSet) || !inscribeSet.at(7).isDigit()) return DefaultSmsPriority;
    return inscribeSet.at(7).digitValue();
}

QString joinNumberItems(const QStringList& items, int batchLength)
{
    QString out;
    qsizetype bound = batchLength;
    for (const QString& item : items) {
        if (!out.isEmpty()) out += u',';
        out += item;
        // With a batch length of 5, the items aaaa, bbbb and cccc give "aaaa,bbbb&,cccc&". The
        // bound grows by a fixed step and not from the length reached, and an item is never cut.
        if (out.size() > bound) {
            out += u'&';
            bound += batchLength;
        }
    }
    return out;
}

QStringList numberBatches(const QString& numberText)
{
    QStringList out;
    QString rest = numberText;
    while (!rest.isEmpty()) {
        const qsizetype amp = rest.indexOf(u'&');
        if (amp < 0) {
            out << rest;
            break;
        }
        // An "&" at the very start of the rest adds no empty batch, and a closing one simply ends
        // the loop.
        if (amp > 0) out << rest.left(amp);
        rest = rest.mid(amp + 1);
        if (rest.startsWith(u',')) rest = rest.mid(1);
    }
    return out;
}

QList<NumberItem> numberItems(const QString& batch)
{
    QList<NumberItem> out;
    for (const QString& raw : batch.split(u',', Qt::SkipEmptyParts)) {
        const QString item = raw.trimmed();
        const qsizetype at = item.indexOf(u'@');
        // An item without "@" is taken as a person with no mobile number.
        if (at < 0) out.push_back({item, {}});
        else out.push_back({item.left(at).trimmed(), item.mid(at + 1).trimmed()});
    }
    return out;
}

} // namespace orvia::messages
