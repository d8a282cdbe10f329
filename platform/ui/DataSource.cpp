/*
 * Carries change notices from a dataset to its controls, and entries back. TDataSource turns the
 * dataset's events into signals, and each TFieldDataLink answers them by passing its field to
 * OnDataChange. On the way back, Modify() opens the record and marks the link, UpdateRecord()
 * later hands the value over, and write() stores one at once. Modify() and write() both run
 * through guarded(), whose m_writing flag keeps the notices they cause from reloading the control.
 */
#include "platform/ui/DataSource.h"

#include "platform/core/Exceptions.h"
#include "platform/ui/MessageBox.h"

#include <QWidget>

namespace orvia {

TDataSource::TDataSource(QObject* parent) : QObject(parent) {}

TDataSource::~TDataSource() = default;

void TDataSource::setDataSet(TDataSet* dataSet)
{
    if (dataSet == m_dataSet)
        return;
    m_connection.disconnect();
    m_beforePost.disconnect();
    m_destroying.disconnect();
    m_dataSet = dataSet;
    if (m_dataSet) {
        // A dataset being destroyed is unlinked by the same path as a change of dataset, so the
        // controls reload with a null field.
        m_destroying = m_dataSet->OnDestroying.connect([this](TDataSet&) { setDataSet(nullptr); });
        m_connection = m_dataSet->OnDataChange.connect([this](TDataSet&, const DataChange& c) { onChange(c); });
        // Connected ahead of the other handlers, so that they see the record with what the
        // controls still held.
        m_beforePost = m_dataSet->BeforePost.connectFirst([this](TDataSet&) {
            if (m_enabled)
                Q_EMIT updateData();
        });
    }
    // Brought up to date here, so that onChange() does not report the same change of activity
    // again.
    m_wasActive = isActive();
    Q_EMIT activeChanged();
    Q_EMIT dataSetChanged();
}

void TDataSource::setEnabled(bool enabled)
{
    if (enabled == m_enabled)
        return;
    m_enabled = enabled;
    m_wasActive = isActive();
    Q_EMIT activeChanged();
    Q_EMIT dataSetChanged();
}

TDataSetState TDataSource::State() const
{
    return m_dataSet && m_enabled ? m_dataSet->State() : dsInactive;
}

bool TDataSource::Edit()
{
    if (!m_dataSet || !m_enabled)
        return false;
    if (m_dataSet->State() == dsBrowse && AutoEdit)
        m_dataSet->Edit();
    // The state is read again, as it decides the answer: a dataset already in edit or insert state
    // gives true even with AutoEdit off.
    return m_dataSet->State() == dsEdit || m_dataSet->State() == dsInsert;
}

void TDataSource::onChange(const DataChange& change)
{
    if (!m_enabled)
        return;
    // Opening and closing are noticed by comparing with the last known activity, whatever kind of
    // change arrives; the signal for the kind itself still follows.
    if (const bool active = isActive(); active != m_wasActive) {
        m_wasActive = active;
        Q_EMIT activeChanged();
    }
    switch (change.kind) {
    case DataChange::FieldChanged:
        Q_EMIT fieldChanged(change.field);
        break;
    case DataChange::StateChanged:
        Q_EMIT stateChanged();
        Q_EMIT dataSetChanged(); // a cancel shows the old values again
        break;
    default:
        Q_EMIT dataSetChanged();
        break;
    }
}

// ---------------------------------------------------------------- TFieldDataLink

TFieldDataLink::TFieldDataLink(QWidget* control) : m_control(control) {}

TFieldDataLink::~TFieldDataLink()
{
    // The connections have the control as context, not the link, so they would not end with the
    // link and their lambdas would use a dead pointer.
    for (auto& c : m_connections)
        QObject::disconnect(c);
}

void TFieldDataLink::setDataSource(TDataSource* source)
{
    m_source = source;
    connectSource();
    reload();
}

void TFieldDataLink::setDataField(const QString& name)
{
    m_fieldName = name;
    reload();
}

void TFieldDataLink::setReadOnly(bool readOnly)
{
    m_readOnly = readOnly;
    reload();
}

void TFieldDataLink::connectSource()
{
    // The old connections go first; otherwise the control would still follow its former source, or
    // reload twice for the same one.
    for (auto& c : m_connections)
        QObject::disconnect(c);
    m_connections.clear();
    if (!m_source)
        return;
    auto again = [this] { reload(); };
    m_connections.push_back(QObject::connect(m_source, &TDataSource::activeChanged, m_control, again));
    m_connections.push_back(QObject::connect(m_source, &TDataSource::dataSetChanged, m_control, again));
    m_connections.push_back(QObject::connect(m_source, &TDataSource::fieldChanged, m_control,
                                             [this](const TField* f) {
                                                 if (f == Field())
                                                     reload();
                                             }));
    m_connections.push_back(QObject::connect(m_source, &TDataSource::updateData, m_control, [this] { UpdateRecord(); }));
    m_connections.push_back(QObject::connect(m_source, &QObject::destroyed, m_control, [this] {
        m_source = nullptr;
        reload();
    }));
}

TField* TFieldDataLink::Field() const
{
    if (!m_source || !m_source->isActive() || m_fieldName.isEmpty())
        return nullptr;
    // Looked up by name on each call, so no field pointer is kept that could go stale when the
    // dataset is closed or replaced.
    return m_source->DataSet()->FindField(m_fieldName);
}

bool TFieldDataLink::CanModify() const
{
    TField* f = Field();
    if (m_readOnly || !f || f->ReadOnly() || f->Calculated() || f->Lookup())
        return false;
    const TDataSet* ds = m_source->DataSet();
    if (!ds->CanModify())
        return false;
    // With AutoEdit off, a browsing dataset gives false: the control stays read-only until
    // something else starts the edit.
    return ds->State() == dsEdit || ds->State() == dsInsert || m_source->AutoEdit;
}

void TFieldDataLink::reload()
{
    if (m_writing || !OnDataChange)
        return;
    // The field's value replaces whatever the control held, so an entry not yet written is given
    // up along with its mark.
    m_modified = false;
    OnDataChange(Field());
}

bool TFieldDataLink::Modify()
{
    // Only the first key of an entry has to start the edit; later ones return here.
    if (m_modified)
        return true;
    // The dataset's own notice of the new state must not reset the text
    // being typed.
    m_modified = guarded([this] { return m_source->Edit(); });
    return m_modified;
}

void TFieldDataLink::UpdateRecord()
{
    if (!m_modified || m_writing)
        return;
    // Cleared before the write, so that a second call arriving meanwhile does not write the same
    // entry again.
    m_modified = false;
    if (OnUpdateData)
        OnUpdateData();
}

bool TFieldDataLink::write(const std::function<void(TField&)>& set)
{
    return guarded([this, &set] {
        if (!m_source->Edit())
            return false;
        // Looked up after Edit(), since handlers run by it may have changed what is linked.
        TField* f = Field();
        if (f)
            set(*f);
        return f != nullptr;
    });
}

bool TFieldDataLink::guarded(const std::function<bool()>& step)
{
    // A write can set off handlers that change the control again; such a nested step is refused
    // instead of started inside the first.
    if (m_writing)
        return false;
    if (!CanModify()) {
        reload();
        return false;
    }
    bool done = false;
    m_writing = true;
    try {
        done = step();
    } catch (const Exception& e) {
        // Reset before reload(), which does nothing while the flag is set. EAbort ends the step
        // without a message.
        m_writing = false;
        if (!dynamic_cast<const EAbort*>(&e))
            messageBox(m_control, e.message(), captionError(), MB_OK | MB_ICONHAND);
        reload();
        return false;
    }
    m_writing = false;
    // After success the control keeps the user's entry as it stands; only a refused step shows the
    // field again.
    if (!done)
        reload();
    return done;
}

} // namespace orvia
