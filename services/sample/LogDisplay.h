#pragma once

#include <cstddef>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Text;
}

// The sample panel's on-screen log: "[TAG] message" lines, the newest on top. It keeps the newest
// kMaxLines, so a tester can leave it running without it growing for ever.
class LogDisplay : public engine::Component {
  public:
    static constexpr size_t kMaxLines = 300;

    void Log(const std::string& msg, const std::string& tag);
    void LogError(const std::string& msg) { Log(msg, "ERROR"); }

    const std::string& text() const { return m_stringBuilder; }

    engine::Ref<engine::Text> m_text;

  private:
    void Trim();

    std::string m_stringBuilder;
    size_t lines_ = 0;
};
