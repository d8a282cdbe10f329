#pragma once
// The checks every receiver of sealed SOAP requests applies to a deciphered
// body: the MD5 digest must match, and the stamp trailer (unique part and time)
// must be new and, except for a first time request, within ten minutes of the
// receiver's clock. Accepted trailers are remembered for twenty minutes.

#include <QDateTime>
#include <QHash>
#include <QMutex>
#include <QString>
#include <functional>

namespace orvia {

// The seen-stamp list shared by all receiving threads of a process.
class TTimeList {
public:
    using Clock = std::function<QDateTime()>;
    explicit TTimeList(Clock clock = {});

    bool Exists(const QString& trailer);
    void Add(const QString& trailer);
    // Prunes rows accepted more than 20 minutes before (or after) now, at most
    // once in 20 whole minutes, writing a "Refresh" log with the row count first.
    // Skipped when another thread holds the list at that moment.
    void Refresh();

    int count() const;
    QDateTime now() const { return m_clock(); }

    // The list of the process, made on first use.
    static TTimeList& instance();

private:
    Clock m_clock;
    mutable QMutex m_mutex;
    QDateTime m_lastPruning;
    QHash<QString, QDateTime> m_stamps;
};

// Raises "数据不完整！" unless GetMD5String(text) equals digest exactly.
void CheckSoapDigest(const QString& text, const QString& digest);
// Raises "非法数据！" for a replayed trailer or a stamp more than 10 minutes from
// the list's clock (a GetRemoteServerDateTime request is exempt from the window);
// records the trailer. A stamp that is no date raises EConvertError.
void CheckSoapStamp(const QString& trailer, const QString& envelope, TTimeList& list = TTimeList::instance());
// Splits a deciphered body into envelope, trailer and digest, checks both and
// returns the envelope text.
QString CheckSoapResponse(const QString& text, TTimeList& list = TTimeList::instance());

// The first 370 characters of every plain GetRemoteServerDateTime request.
QString remoteServerTimeRequestPrefix();

// Log files go below this folder (the program's folder + "Log" by default).
QString soapLogRoot();
void setSoapLogRoot(const QString& folder);
// Writes text into <root>/yyMMddhh/<name>yyMMddhh_mm_ss_zzz.xml; errors are ignored.
void WriteSoapLog(const QString& text, const QString& name);

} // namespace orvia
