// Sealed SOAP requests: what the client posts and what the receiving check accepts.
#include "protocol/soap/SoapConverter.h"
#include "protocol/soap/SoapInterfaces.h"
#include "protocol/SealStamp.h"
#include "protocol/TextCipher.h"
#include "platform/core/Guid.h"

#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace orvia;

namespace {

// Builds sealed SOAP requests and checks them from both ends. The sealed text is the envelope, a
// GUID, a stamp time and an MD5 digest of all three, enciphered as a whole and wrapped in an outer
// envelope. The receiving side deciphers it, compares the digest, holds the time against a window
// and uses a TTimeList to refuse a request it has already seen. Some tests go through BuildRequest
// and ParseRequest, others hand deciphered text straight to CheckSoapResponse to control the clock
// or damage single characters. The last test covers the interface and enum tables behind the
// envelopes.
SoapCall baseTableCall()
{
    return {soapInterface(QStringLiteral("IPublicInterface")).ns, QStringLiteral("GetBaseTableData"),
            {SoapValue::string(QStringLiteral("aValiCode"), QStringLiteral("v")),
             SoapValue::string(QStringLiteral("aSeverNo"), QStringLiteral("TAF001")),
             SoapValue::string(QStringLiteral("aIDs"), QString())}};
}

// A sealed body built by hand, with a stamp of the caller's choosing.
QByteArray sealedAt(const QString& envelope, const QDateTime& when, const QString& guid = newGuidText())
{
    // The digest has to be taken after the GUID and time are appended, because it covers them too.
    // The default GUID is made anew on each call, so two bodies with the same envelope and time
    // still carry different trailers.
    const QString stamped = envelope + guid + stampTime(when);
    return writeSoapSealedEnvelope(EncryptSoapText(stamped + GetMD5String(stamped))).toUtf8();
}

// Returns the body text still enciphered; callers pass it to DecryptSoapText themselves.
QString bodyOf(const QByteArray& outer) { return readSoapBodyText(QString::fromUtf8(outer)); }

} // namespace

TEST(SoapSeal, OuterBodyIsHexAndDeciphersToThePlainEnvelopePlusTrailer)
{
    const SoapCall call = baseTableCall();
    const QByteArray outer = TOPToSoapDomConvert::BuildRequest(call);
    const QString body = bodyOf(outer);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9A-F]+$")).match(body).hasMatch());
    EXPECT_FALSE(outer.contains("GetBaseTableData"));
    const QString plain = DecryptSoapText(body);
    const QString envelope = TOPToSoapDomConvert::PlainRequestText(call);
    // The trailer is 93 characters: 61 for the GUID and stamp time, then 32 for the digest.
    EXPECT_EQ(plain.left(plain.size() - 93), envelope);
    // The operation element and its children in declaration order.
    EXPECT_TRUE(envelope.startsWith(QStringLiteral("<?xml version=\"1.0\"?>\r\n<SOAP-ENV:Envelope xmlns:SOAP-ENV=")));
    const qsizetype op = envelope.indexOf(QStringLiteral("<NS1:GetBaseTableData xmlns:NS1=\"urn:PublicInterfaceIntf-IPublicInterface\">"));
    ASSERT_GE(op, 0);
    const qsizetype a = envelope.indexOf(QStringLiteral("<aValiCode")), b = envelope.indexOf(QStringLiteral("<aSeverNo")),
                    c = envelope.indexOf(QStringLiteral("<aIDs"));
    // A child that is absent gives -1 and breaks this chain as well, since op is known to be at
    // least 0.
    EXPECT_TRUE(op < a && a < b && b < c);
    EXPECT_EQ(GetMD5String(plain.left(plain.size() - 32)), plain.right(32));
}

TEST(SoapSeal, TimeRequestPrefixIsTheFixed370Characters)
{
    const QString prefix = remoteServerTimeRequestPrefix();
    // The length matters in the window test below, where a time request cut to 370 characters is
    // no longer exempt from the time window.
    ASSERT_EQ(prefix.size(), 370);
    EXPECT_TRUE(prefix.endsWith(QStringLiteral("<NS1:GetRemoteServerDateTime ")));
}

TEST(SoapSeal, ReceiverAcceptsOnceAndRefusesReplays)
{
    // Both calls share one list, which is what turns the second parse of the same bytes into a
    // refusal. The time request carries no arguments and is exempt from the window, but not from
    // the replay check.
    TTimeList list;
    for (const SoapCall& call : {baseTableCall(), SoapCall{soapInterface(QStringLiteral("IBankCom")).ns,
                                                          QStringLiteral("GetRemoteServerDateTime"), {}}}) {
        const QByteArray request = TOPToSoapDomConvert::BuildRequest(call);
        const SoapCall got = TOPToSoapDomConvert::ParseRequest(request, list);
        EXPECT_EQ(got.operation, call.operation);
        EXPECT_EQ(got.values.size(), call.values.size());
        try {
            TOPToSoapDomConvert::ParseRequest(request, list);
            ADD_FAILURE() << "replay accepted for " << call.operation.toStdString();
        } catch (const ESoapConvertError& e) {
            EXPECT_EQ(e.message(), QStringLiteral("非法数据！"));
        }
    }
}

TEST(SoapSeal, StampWindowIsTenMinutesInclusive)
{
    const QDateTime now = QDateTime(QDate(2026, 3, 5), QTime(14, 0, 0));
    // The list takes its time from this lambda, so the offsets below are exact to the second: 600
    // passes and 601 does not.
    TTimeList list([&] { return now; });
    const QString envelope = TOPToSoapDomConvert::PlainRequestText(baseTableCall());
    const QString timeEnvelope = TOPToSoapDomConvert::PlainRequestText(
        {soapInterface(QStringLiteral("IBankCom")).ns, QStringLiteral("GetRemoteServerDateTime"), {}});
    struct Case {
        const char* what;
        QString envelope;
        // Seconds added to the receiver's clock; a positive value is a stamp from the future.
        qint64 offsetSecs;
        bool accepted;
    } cases[] = {
        {"ten minutes ahead", envelope, 600, true},
        {"ten minutes behind", envelope, -600, true},
        {"ten minutes and a second ahead", envelope, 601, false},
        {"eleven minutes old", envelope, -660, false},
        {"time request hours away", timeEnvelope, -5 * 3600, true},
        {"envelope of exactly 370 characters", timeEnvelope.left(370), -5 * 3600, false},
    };
    for (const Case& c : cases) {
        // Each case gets its own GUID here, so the shared list cannot refuse one as a replay of
        // another.
        const QByteArray request = sealedAt(c.envelope, now.addSecs(c.offsetSecs));
        // CheckSoapResponse reports a refusal by throwing, so the case counts as accepted until
        // the handler says otherwise.
        bool accepted = true;
        QString message;
        try {
            // The 370-character envelope is no XML; only the check matters here.
            CheckSoapResponse(DecryptSoapText(bodyOf(request)), list);
        } catch (const ESoapConvertError& e) {
            accepted = false;
            message = e.message();
        }
        EXPECT_EQ(accepted, c.accepted) << c.what;
        if (!c.accepted) {
            EXPECT_EQ(message, QStringLiteral("非法数据！")) << c.what;
        }
    }
}

TEST(SoapSeal, AnyChangeBeforeTheDigestIsIncomplete)
{
    TTimeList list;
    const QString plain = DecryptSoapText(bodyOf(TOPToSoapDomConvert::BuildRequest(baseTableCall())));
    // The positions are the first character, the middle, one inside the 61 characters of GUID and
    // time, and the last character before the digest.
    for (const qsizetype pos : {qsizetype(0), plain.size() / 2, plain.size() - 40, plain.size() - 33}) {
        QString damaged = plain;
        // An A becomes B and anything else becomes A, so the text is sure to differ whatever stood
        // there.
        damaged[pos] = damaged[pos] == u'A' ? u'B' : u'A';
        try {
            CheckSoapResponse(damaged, list);
            ADD_FAILURE() << "accepted a change at " << pos;
        } catch (const ESoapConvertError& e) {
            // This message differs from the one for a stale or repeated stamp, so it shows that
            // the digest was what failed.
            EXPECT_EQ(e.message(), QStringLiteral("数据不完整！"));
        }
    }
    // A body enciphered with another key fails like a damaged one; so does text that is no ciphertext.
    const QString stamped = TOPToSoapDomConvert::PlainRequestText(baseTableCall()) + NewSealStamp();
    // The digest inside is correct for its text; only the key differs.
    const QString otherKey = EncryptString(stamped + GetMD5String(stamped), QStringLiteral("0123456789ABCDEF"), 0);
    for (const QString& body : {otherKey, QStringLiteral("not hex")})
        EXPECT_THROW(TOPToSoapDomConvert::ParseRequest(writeSoapSealedEnvelope(body).toUtf8(), list), ESoapConvertError);
}

TEST(SoapSeal, PruningKeepsRecentTrailersAndLogsOnce)
{
    QTemporaryDir logs;
    // Sends the log files to a temporary folder, so the count at the end sees only what this test
    // caused.
    setSoapLogRoot(logs.path());
    // Starts from the real time because NewSealStamp takes its stamp from the real clock; after
    // that only this variable moves.
    QDateTime now = QDateTime::currentDateTime();
    TTimeList list([&] { return now; });
    const QString trailer = NewSealStamp();
    list.Add(trailer);
    now = now.addSecs(19 * 60);
    list.Refresh();
    EXPECT_TRUE(list.Exists(trailer)) << "19 minutes old";
    now = now.addSecs(2 * 60 + 1); // 21 minutes after creation and after the first add
    list.Refresh();
    EXPECT_FALSE(list.Exists(trailer));
    int files = 0;
    for (const QString& sub : QDir(logs.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        files += int(QDir(logs.filePath(sub)).entryList({QStringLiteral("Refresh*.xml")}, QDir::Files).size());
    // Refresh ran twice, yet one file is expected over all subfolders.
    EXPECT_EQ(files, 1);
}

TEST(SoapSeal, ClockOffsetMovesTheStamp)
{
    setSoapClockOffset(-3);
    const QString trailer = NewSealStamp();
    // The offset is shared by the whole process, so it is put back before any check can end the
    // test early.
    setSoapClockOffset(0);
    const auto when = parseStampTime(QStringView(trailer).right(StampTimeLength));
    ASSERT_TRUE(when);
    // The offset counts in minutes: -3 gives about -180 seconds. The 2 second tolerance covers the
    // time between making the stamp and reading the clock.
    EXPECT_NEAR(double(QDateTime::currentDateTime().secsTo(*when)), -180.0, 2.0);
}

TEST(SoapInterfaces, ActionsEnumsAndBindings)
{
    EXPECT_EQ(soapInterface(QStringLiteral("IPublicInterface")).action(QStringLiteral("GetBaseTableData")),
              QStringLiteral("urn:PublicInterfaceIntf-IPublicInterface#GetBaseTableData"));
    EXPECT_TRUE(soapInterface(QStringLiteral("ITCE016SetEmpPriceServer")).action(QStringLiteral("Other")).endsWith(u"#NewPost"));
    EXPECT_EQ(soapInterface(QStringLiteral("IPublicInterface")).operations.size(), 34);
    // Ordinal 2 travels as the name nkCharInc and is turned back into 2 at the end.
    const SoapValue kind = soapEnum(QStringLiteral("TNumberKind")).value(QStringLiteral("NumberKind"), 2);
    const QString envelope = writeSoapRequest({QStringLiteral("urn:x"), QStringLiteral("GetServerBillNumber"), {kind}});
    EXPECT_TRUE(envelope.contains(QStringLiteral(">nkCharInc</NumberKind>")));
    const SoapCall back = readSoapCall(envelope);
    ASSERT_EQ(back.values.size(), 1u);
    // The enum keeps its own namespace, separate from the urn:x of the call around it.
    EXPECT_EQ(back.values[0].enumNs, QStringLiteral("urn:BillNumber"));
    EXPECT_EQ(soapEnum(QStringLiteral("TNumberKind")).ordinalOf(back.values[0].text), 2);
}
