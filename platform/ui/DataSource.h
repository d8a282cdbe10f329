#pragma once
// The link between a dataset and the controls that show it. The data source
// turns the dataset's change notices into Qt signals; each data-aware
// control keeps a TFieldDataLink to one field. While the dataset's controls
// are disabled (DisableControls) the dataset tells nothing, and the controls
// reload once when they are enabled again.

#include "platform/db/DataSet.h"

#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <functional>
#include <vector>

class QWidget;

namespace orvia {

class TDataSource : public QObject {
    Q_OBJECT
public:
    explicit TDataSource(QObject* parent = nullptr);
    ~TDataSource() override;

    // A dataset destroyed while linked is let go (the controls show nothing).
    TDataSet* DataSet() const { return m_dataSet; }
    void setDataSet(TDataSet* dataSet);
    bool Enabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    // Controls may put a browsing dataset into edit state by themselves.
    bool AutoEdit = true;

    // dsInactive without a dataset or while disabled.
    TDataSetState State() const;
    bool isActive() const { return State() != dsInactive; }
    // Puts the dataset into edit state when it is browsing and AutoEdit is
    // on; answers whether it is now in edit or insert state.
    bool Edit();

Q_SIGNALS:
    // The dataset was opened or closed, or another dataset was linked.
    void activeChanged();
    // The current record may show other values: moves, resets, rows changed.
    void dataSetChanged();
    // One field of the current record changed.
    void fieldChanged(const orvia::TField* field);
    // Browse, edit and insert states.
    void stateChanged();
    // The dataset is about to post: controls write what they still hold.
    void updateData();

private:
    void onChange(const DataChange& change);

    TDataSet* m_dataSet = nullptr;
    bool m_enabled = true;
    bool m_wasActive = false;
    Event<TDataSet&, const DataChange&>::Connection m_connection;
    Event<TDataSet&>::Connection m_beforePost;
    Event<TDataSet&>::Connection m_destroying;
};

// One control's link to one field of a data source.
class TFieldDataLink {
public:
    explicit TFieldDataLink(QWidget* control);
    TFieldDataLink(const TFieldDataLink&) = delete;
    TFieldDataLink& operator=(const TFieldDataLink&) = delete;
    ~TFieldDataLink();

    TDataSource* DataSource() const { return m_source; }
    void setDataSource(TDataSource* source);
    QString DataField() const { return m_fieldName; }
    void setDataField(const QString& name);
    // The control's own read-only switch, on top of the field's and dataset's.
    bool ReadOnly() const { return m_readOnly; }
    void setReadOnly(bool readOnly);

    // The linked field of the open dataset, or null.
    TField* Field() const;
    // Whether the user may change the field through the control.
    bool CanModify() const;

    // The user changed the control: the dataset goes into edit state now,
    // the value is written by UpdateRecord. Answers false (and shows the field
    // again) when the field cannot be changed.
    bool Modify();
    bool Modified() const { return m_modified; }
    // Writes a modified control's value through OnUpdateData: when editing
    // ends, and before the dataset posts.
    void UpdateRecord();

    // Writes a value from the control at once: puts the dataset into edit
    // state and runs `set` on the field. Errors are shown to the user and the
    // control shows the field again. Answers whether the value was written.
    bool write(const std::function<void(TField&)>& set);
    // Shows the field's value in the control again (through OnDataChange).
    void reload();

    // Shows the field in the control; the field may be null (no dataset,
    // closed, or no such field).
    std::function<void(TField*)> OnDataChange;
    // Writes the control's value (usually through write()).
    std::function<void()> OnUpdateData;

private:
    void connectSource();
    // Runs a change of the dataset with the control's echo suppressed; on
    // refusal or error the control shows the field again.
    bool guarded(const std::function<bool()>& step);

    QWidget* m_control;
    QPointer<TDataSource> m_source;
    QString m_fieldName;
    bool m_readOnly = false;
    bool m_writing = false;
    bool m_modified = false;
    std::vector<QMetaObject::Connection> m_connections;
};

} // namespace orvia
