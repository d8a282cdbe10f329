#pragma once
// A system's start and stop line on the help pages: "    该系统可停用" with
// "停用", or "    该系统已停用" with "启用". Only the super user switches; the
// line turns once the server has done it.

#include <QWidget>

#include <functional>

class QLabel;

namespace orvia {
class TvqDM;
}

namespace orvia::help {

class THelpLabel;

class TSystemSwitchLine : public QWidget {
    Q_OBJECT
public:
    explicit TSystemSwitchLine(QWidget* parent = nullptr);
    // A system that may not be stopped shows no switch.
    void SetSystem(const QString& sysNo, bool mayStop, bool inUse);
    // The click on the switch: asks, switches, and reports the new state through `Switched`.
    void LabelStopClick(TvqDM& dm);
    bool InUse() const { return m_inUse; }

    QLabel* Label2 = nullptr;       // the state
    THelpLabel* LabelStop = nullptr; // 停用 / 启用
    std::function<void(bool inUse)> Switched;

private:
    void showState();
    QString m_sysNo;
    bool m_mayStop = false;
    bool m_inUse = true;
};

} // namespace orvia::help
