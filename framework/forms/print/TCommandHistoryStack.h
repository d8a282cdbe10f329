#pragma once
// The design panel's undo or redo history: at most 128 commands, the last
// recorded on top. A push onto a full stack is refused and the command freed
// (its change stays applied but cannot be taken back).

#include <memory>
#include <vector>

namespace orvia {

class TDesignCommand;

class TCommandHistoryStack {
public:
    static constexpr int Capacity = 128;

    TCommandHistoryStack();
    ~TCommandHistoryStack();
    TCommandHistoryStack(const TCommandHistoryStack&) = delete;
    TCommandHistoryStack& operator=(const TCommandHistoryStack&) = delete;

    // False when the stack was full.
    bool Push(std::unique_ptr<TDesignCommand> command);
    // The top command taken off, or none when empty.
    std::unique_ptr<TDesignCommand> Pop();
    void Clear();
    bool IsEmpty() const { return m_commands.empty(); }
    int Count() const { return int(m_commands.size()); }

private:
    std::vector<std::unique_ptr<TDesignCommand>> m_commands;
};

} // namespace orvia
