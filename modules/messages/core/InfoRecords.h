#pragma once
// The records of the message core: one party of a message (sender, receiver
// or reader), one message, and the sender's own values the short-message
// signature and the recognition of the operator read.

#include "domain/messages/SmsText.h"
#include "platform/core/DateTime.h"
#include "platform/core/Variant.h"

#include <QString>
#include <vector>

namespace orvia {
class TADOConnection;
}

namespace orvia::modules::messages {

using orvia::messages::PartyType;

struct TInfoMan {
    QString ManNo; // employee number, outside person number or phone number
    QString ManNm, DeptNo, DeptNm, ComNm, MobileNo;
    int ManType = int(PartyType::Employee);
    // Confirmed at; zero when not confirmed, -1 when not known.
    DateTime AffirmTime;
};
using TInfoManList = std::vector<TInfoMan>;

// The numbers of a party list joined by ",".
QString ManNumbers(const TInfoManList& list);
// The party of that number, or null.
TInfoMan* FindMan(TInfoManList& list, const QString& manNo);

// Flags of TVQInformation::InfoStates.
enum InfoState { InfoSent = 1, InfoNotSent = 2, AffirmAsReader = 64 };

enum class InfoKind { Message = 0, Reply = 1, Forward = 2, Bulletin = 3 };

struct TVQInformation {
    QString InfoNo; // empty for a new message (or the temporary number of its attachments)
    QString ParentInfoNo;
    QString InfoTitle;
    QString InfoText;
    DateTime SendTime; // zero while not sent
    TInfoMan Sender;
    TInfoManList Receivers;
    TInfoManList ReaderList;
    int InfoKind = 0;
    int InfoStates = 0;
    int KindMark = 0;
    QString InscribeSet;
    DateTime RegTime;
    QString InfoTypeNo;
    // The bill the message is about (both empty: none).
    QString BlKindNo, BlNo;
};

// The operator as a sender: loaded once per run from his login.
struct SenderProfile {
    QString EmpNo, EmpNm, ComNo, ComNm, DeptNo, DeptNm, ComShortName, MobileNo;
    bool Loaded = false;

    static SenderProfile& Current();
    // Reads the logged-in operator's employee, department, company and mobile number (once).
    void Load(TADOConnection& connection);
    orvia::messages::SenderSignature Signature() const { return {ComShortName, DeptNm, EmpNm, MobileNo}; }
};

} // namespace orvia::modules::messages
