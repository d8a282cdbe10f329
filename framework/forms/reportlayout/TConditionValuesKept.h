#pragma once
// Keeps what the report's conditions hold while something works on them for a
// while (a step of a layout, the overview reading a layout's values): their
// values, date kinds and order, and whether each condition control is shown
// and enabled. All of it comes back when the scope is left, whichever way,
// unless the work was written into a layout (Written).

#include <QHash>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <vector>

namespace orvia {

class TReportTemplate;

class TConditionValuesKept {
public:
    explicit TConditionValuesKept(TReportTemplate& layouts);
    ~TConditionValuesKept();
    TConditionValuesKept(const TConditionValuesKept&) = delete;
    TConditionValuesKept& operator=(const TConditionValuesKept&) = delete;
    // The work went into a layout: the conditions stay as it left them.
    void Written() { m_written = true; }

private:
    struct TState {
        QPointer<QWidget> Widget;
        bool Hidden;
        bool Enabled;
    };
    TReportTemplate& m_layouts;
    std::vector<TState> m_states;
    QString m_values;
    QHash<QString, std::pair<int, int>> m_dateKinds;
    QStringList m_order;
    bool m_written = false;
};

} // namespace orvia
