#pragma once
// Remembers which protocol is being spoken and whether xboard force mode is on.
#include <cstdint>
#include <string>

class Engine;

constexpr std::uint8_t XBOARD_MODE = 1;
constexpr std::uint8_t UCI_MODE = 2;

class ProtocolHandler {
public:
    // Enters xboard mode, which prints "feature done=0".
    explicit ProtocolHandler(Engine* engine);

    void enterXboardMode();
    void enterUciMode();
    // The opening book's chosen line, reported to UCI interfaces only.
    void reportBookLine(const std::string& line) const;

    Engine* engine;
    std::uint8_t mode = XBOARD_MODE;
    bool forceMode = false;
};
