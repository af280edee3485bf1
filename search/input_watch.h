#pragma once
// What a search asks, now and then, of the commands that come while it runs:
// whether one of them ends it. The engine answers; the search knows nothing
// of lines or protocols.
class InputWatch {
public:
    virtual ~InputWatch() = default;
    // Looks at what has come since it was last asked; true once the search
    // is to end now, and from then on.
    virtual bool stopNow() = 0;
};
