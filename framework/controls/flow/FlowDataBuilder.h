#pragma once
// Builds a flow diagram on a design surface from the data of a flow: objects
// from the groups, their operations from the nodes, the lines between
// predecessors, the free texts of a stored layout; then lays the layout over it.

#include <QByteArray>
#include <QString>

namespace orvia {
class TDataSet;
}

namespace orvia::flow {

class TDesignControl;
class TObjectElement;

class FlowDataBuilder {
public:
    explicit FlowDataBuilder(TDesignControl& surface) : m_surface(surface) {}

    // groups: "GroupNo", "GroupName", "CaptionEdit"; nodes: "GroupNo", "ID",
    // "PID", "Name", "IFV", "XPos", "YPos", "StopUseState".
    void build(TDataSet& groups, TDataSet& nodes, const QString& expressionCaption, const QByteArray& layout);
    // The free texts ("DEMO...") of a stored layout and the lines that touch them.
    void importTexts(const QByteArray& layout, const QString& expressionCaption);

private:
    void addOperations(TObjectElement& object, TDataSet& nodes);
    void addPredecessorLines(TDataSet& nodes);

    TDesignControl& m_surface;
};

} // namespace orvia::flow
