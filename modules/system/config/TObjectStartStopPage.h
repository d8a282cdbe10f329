#pragma once
// The page "对象配置" of the start/stop window: the bill, report and base-data
// kinds of the product, system by system, moved between the list in use and
// the stopped list while editing and written together by "确 定" through the
// super user's procedure. Only systems holding objects the login may use or
// that are stopped by a function are offered.

#include "platform/db/ClientDataSet.h"
#include "platform/db/Event.h"

#include <QMap>
#include <QWidget>

#include <functional>

class QPushButton;

namespace orvia {
class TDBGrid;
class TSystemFoldingFrame;
class TvqDM;
class TvqRootForm;
}

namespace orvia::modules::system {

class TObjectStartStopPage : public QWidget {
    Q_OBJECT
public:
    TObjectStartStopPage(TvqRootForm& owner, QWidget* parent = nullptr);
    ~TObjectStartStopPage() override;

    // Loads the system tree and both lists (edit mode ends).
    void Load();
    // Whether a system of the tree holds an object that may be stopped.
    bool HasObjects() const { return m_hasObjects; }
    // Shows the objects of the system with that ID ("0" every system).
    void SelectSystem(const QString& id);

    void SetEditMode(bool on);
    bool EditMode() const { return m_editing; }
    // Moves the current or every shown object to the stopped list, or back.
    void StopObjects(bool all);
    void StartObjects(bool all);
    // Writes the states of every object of the product; false (shown) on failure.
    bool Save();
    void Cancel();

    // After a save: the login's object lists and what shows them are read again.
    std::function<void()> OnSaved;
    // Edit mode on or off: the window disables its exit and refuses page changes.
    std::function<void(bool)> OnEditModeChanged;

    TClientDataSet& InUse() { return m_inUse; }
    TClientDataSet& Stopped() { return m_stopped; }
    const QMap<int, QString>& PendingStops() const { return m_toStop; }
    const QMap<int, QString>& PendingStarts() const { return m_toStart; }
    TSystemFoldingFrame* SystemFrame = nullptr;
    TDBGrid* GridObject = nullptr;
    TDBGrid* GridSelObj = nullptr;
    QPushButton* BtnSet = nullptr;
    QPushButton* BtnPost = nullptr;
    QPushButton* BtnCancelPost = nullptr;
    QPushButton* BtnSelOne = nullptr;
    QPushButton* BtnSelAll = nullptr;
    QPushButton* BtnDelOne = nullptr;
    QPushButton* BtnDelAll = nullptr;

private:
    TvqDM* dm() const;
    void loadTree();
    void loadLists();
    void applyFilter();
    void move(TClientDataSet& from, TClientDataSet& to, bool all, bool stopping);

    TvqRootForm& m_owner;
    bool m_editing = false;
    bool m_hasObjects = false;
    bool m_loading = false;
    bool m_connected = false;
    QString m_node; // the chosen system; empty or "0": every one
    TClientDataSet m_inUse, m_stopped;
    QMap<int, QString> m_toStop, m_toStart; // object number -> NoPath
    Event<TDataSet&, bool&>::Connection m_inUseFilter, m_stoppedFilter;
};

} // namespace orvia::modules::system
