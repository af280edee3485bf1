#include "engine/protocol_handler.h"

#include "platform/platform.h"

ProtocolHandler::ProtocolHandler(Engine* owner) : engine(owner) { enterXboardMode(); }

void ProtocolHandler::enterXboardMode() {
    mode = XBOARD_MODE;
    forceMode = false;
    platform::writeLine("feature done=0");
}

void ProtocolHandler::enterUciMode() {
    mode = UCI_MODE;
    platform::writeLine("id name Tormalind");
    platform::writeLine("id author Orvandel");
    platform::writeLine("option name useInternalOpeningBook type check default false");
    platform::writeLine("uciok");
}

void ProtocolHandler::reportBookLine(const std::string& line) const {
    if (mode == UCI_MODE) platform::writeLine("info pv " + line);
}
