#pragma once
// The information fields an account set defines for its external units (or
// for their persons), as controls made at run time from the definition rows:
// an input panel of one caption and control per field with an owner's
// values, a query panel whose typed terms become a sub-select of matching
// owners, and the writer of an owner's values. It knows no table by itself:
// the host picks the configuration of units or persons.
//
// Values are parameters; a failing write raises, so a host's save that
// writes the values in its own transaction fails with it.

#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/data/rights/TSqlCondition.h"

#include <QString>
#include <QWidget>
#include <vector>

namespace orvia::modules::customers {

struct TDynamicFieldTables {
    QString DefTableName, ValueTableName, NamePrefix, KeyFieldName, CaptionFieldName, TypeFieldName, HeightFieldName, ValueFieldName,
        OwnerFieldName, OrderFieldName;
    // The definitions' in-use flag (empty: every definition counts).
    QString InUseFieldName;
    static TDynamicFieldTables Units();
    static TDynamicFieldTables Persons();
};

// One field's place on the input panel.
struct TControlMessage {
    QString Key, Caption;
    int Column = -1, Left = -1, Top = -1, Width = 220, Height = 25, CaptionWidth = 0;
};

class TExteriorUnitDynamicControl : public QWidget {
    Q_OBJECT
public:
    TExteriorUnitDynamicControl(TADOConnection& connection, TDynamicFieldTables tables, QWidget* parent = nullptr);

    // The places of the fields of the given heights and caption widths: one
    // column for mode 1, else up to two columns under the height limit.
    static std::vector<TControlMessage> Layout(std::vector<TControlMessage> fields, int layoutMode, int columnHeightLimit = 460);

    QString OwnerNo;
    int ContentWidth = 0, ContentHeight = 0;
    bool ReadOnly = false;
    const std::vector<TControlMessage>& LayoutList() const { return m_layout; }
    QWidget* BasePanel() const { return m_base; }
    // The input panel for OwnerNo: definitions and values read again, controls made.
    void ShowValues(bool keepControls, int layoutMode);
    // The query panel: one condition control per field.
    void ShowQueryControls();
    // The owners whose values match the query panel's terms ("Owner IN (...)"); empty without a term.
    TSqlCondition GetUnitCondition(const QString& ownerColumn) const;
    // Writes the input panel's values for the owner (or, with deleteAll, removes
    // them all), in a transaction of its own or in the caller's open one. Raises.
    void SaveValues(const QString& ownerNo, bool deleteAll, bool ownTransaction);
    void SetReadOnly(bool readOnly);

private:
    struct Definition {
        QString key, caption, type, value;
        int lines = 1;
        bool hasValue = false;
    };
    void loadDefinitions();
    void clearBase();
    QWidget* controlOf(const QString& key) const;
    TADOConnection& m_connection;
    TDynamicFieldTables m_tables;
    std::vector<Definition> m_definitions;
    std::vector<TControlMessage> m_layout;
    QWidget* m_base = nullptr;
    bool m_queryPanel = false;
};

} // namespace orvia::modules::customers
