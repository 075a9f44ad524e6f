#include "media/EyeBlaster.h"

#include <utility>

using Kv::AdServer;

AdServer& AdServer::Get() {
    // Never destroyed: a placement may be deleted from a static destructor.
    static auto* const server = new AdServer;
    return *server;
}

bool EyeBlasterInit(const std::string& basePath) {
    AdServer& server = AdServer::Get();
    if (server.IsLoaded()) return true;
    if (!server.Load("EbAdServingT25")) return false;

    server.basePath = basePath;
    server.serving = server.createServing();
    server.initServing(server.serving, (basePath + "Scripts/ebConfig.js").c_str());
    return true;
}

void EyeBlasterFree() {
    AdServer& server = AdServer::Get();
    ++server.generation;
    server.terminateServing(std::exchange(server.serving, nullptr));
    server.Unload();
}

void EyeBlasterSetAdapater(void* adapter) {
    AdServer& server = AdServer::Get();
    server.setAdapter(server.serving, adapter);
}
