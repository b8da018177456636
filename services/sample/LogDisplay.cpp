#include "services/sample/LogDisplay.h"

#include <algorithm>

#include "engine/ui/Text.h"

void LogDisplay::Log(const std::string& msg, const std::string& tag) {
    const std::string line = "[" + tag + "] " + msg + "\n";
    m_stringBuilder.insert(0, line);
    lines_ += size_t(std::count(line.begin(), line.end(), '\n'));
    Trim();
    if (engine::Text* text = m_text.get()) text->SetText(m_stringBuilder);
}

// A message may span lines itself, so the cut is counted in line breaks, oldest first.
void LogDisplay::Trim() {
    while (lines_ > kMaxLines) {
        const size_t lastBreak = m_stringBuilder.rfind('\n', m_stringBuilder.size() - 2);
        m_stringBuilder.erase(lastBreak == std::string::npos ? 0 : lastBreak + 1);
        --lines_;
    }
}
