#pragma once
// The process-wide registry of reminder sources: a subsystem registers, by
// key, a routine that opens for one employee a data set of things to remind
// him of (columns ID, ContentText, SignTime, BlKindNo), so that a reminder
// display can run any source by key. The first registration of a key wins;
// keys compare without regard to case.

#include <QString>
#include <QStringList>
#include <functional>

namespace orvia {

class TADODataSet;

// (employee number, a text the sources may use, the count it sets, the caller's data set).
using TVQRemindRoutine = std::function<void(const QString& empNo, const QString& extra, int& count, TADODataSet& dataSet)>;

struct TVQRemindServiceMethod {
    QString Caption;
    TVQRemindRoutine Routine;
};

class TVQRemindServiceRegist {
public:
    static void Register(const QString& key, const QString& caption, TVQRemindRoutine routine);
    // Null for an unknown key.
    static const TVQRemindServiceMethod* Find(const QString& key);
    static TVQRemindRoutine FindRoutine(const QString& key);
    // The keys in registration order.
    static QStringList Keys();
};

} // namespace orvia
