/*
 * Loads the ad server's component, starts its serving object with the config script, and shuts
 * both down again, all through one AdServer shared by the whole process.
 */
#include "media/EyeBlaster.h"

#include <utility>

#include "foundation/Utf.h"
#include "media/AdServer.h"
#include "media/MissingFile.h"

using Kv::AdServer;

namespace {

constexpr char kConfigScript[] = "Scripts/ebConfig.js";

}  // namespace

AdServer& AdServer::Get() {
    // Never destroyed: a placement may be deleted from a static destructor.
    static auto* const server = new AdServer;
    return *server;
}

bool EyeBlasterInit(const std::string& basePath) {
    AdServer& server = AdServer::Get();
    // A second call returns before it stores `basePath`, so a different folder has no effect until
    // EyeBlasterFree has run.
    if (server.IsLoaded()) return true;
    if (!server.Load("EbAdServingT25")) return false;

    server.basePath = basePath;
    server.serving = server.createServing();
    const std::string script = basePath + kConfigScript;
    // A missing script is reported, but the start goes on and still returns true.
    Kv::ReportIfMissing(Kv::kAdScriptNotFound, Kv::FromUtf8(script), script);
    server.initServing(server.serving, script.c_str());
    return true;
}

void EyeBlasterFree() {
    AdServer& server = AdServer::Get();
    ++server.generation;
    // The shared pointer is already null when the server's function runs. This must precede
    // Unload, which takes that function away.
    server.terminateServing(std::exchange(server.serving, nullptr));
    server.Unload();
}

void EyeBlasterSetAdapater(void* adapter) {
    AdServer& server = AdServer::Get();
    server.setAdapter(server.serving, adapter);
}
