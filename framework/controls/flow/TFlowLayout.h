#pragma once
// Lays the operation nodes of a node dataset out on a design surface in rows
// and columns (five to a row where the data gives no place), inside group
// boxes when a group dataset has rows, and links each node from the nodes of
// its predecessor list.
//
// Nodes: ID (element name), PID (comma list of predecessors), Name,
// StopUseState (in use), XPos, YPos (1-based column and row; 0 and 0 placed
// automatically), and GroupNo with groups. Groups: GroupNo, GroupName, CaptionEdit.

#include <QString>

namespace orvia {
class TDataSet;
}

namespace orvia::flow {

class TDesignControl;
class TphElement;

class TFlowLayout {
public:
    TDesignControl* Design = nullptr;
    TDataSet* OpeDataSet = nullptr;
    TDataSet* GroupDataSet = nullptr;
    int DefaultTop = 20;
    int DefaultLeft = 20;
    int OperDefaultW = 40;
    int OperDefaultH = 26;
    int XWidth = 20;
    int YWidth = 20;
    bool OperAutoSize = true;
    // A node for every row, even where an element of that name exists.
    bool UseMultiPID = true;
    // Nodes out of use are drawn, and all lines.
    bool IfDrawStop = true;
    static constexpr int PerRow = 5;

    void Layout();

private:
    void placeNodes(TphElement& container, const QString& groupName);
    void link();
    bool lineWanted(TDataSet& nodes, const QString& id, const QString& pid);
};

} // namespace orvia::flow
