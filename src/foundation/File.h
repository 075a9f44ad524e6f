#pragma once

#include <cstdio>
#include <memory>
#include <string>

#include "foundation/Api.h"

namespace Kv::Platform {
struct StreamCloser;
}

/// The statics know the data folder and work on whole files; an object is one open file, for the game's use.
///
/// A name is relative to the working directory, the game's folder. It is read from the same path in the data folder
/// when that exists, even when it cannot be read, and always written there. Nothing replaces a file that cannot be
/// read. Failures show in the results; nothing is logged.
class KORVANE_API File {
public:
    /// What `GetState` gives.
    enum State { NeverOpened = 0, Closed = 1, Opened = 2, OpenFailed = 3 };

    explicit File(std::u16string name);
    virtual ~File();

    /// `mode` is "r", "w", "a" or "rw" (which keeps the content and creates a missing file). Any other mode of the C
    /// library opens the name itself, outside the data folder.
    virtual bool Open(const std::string& mode);
    virtual bool OpenR();
    virtual bool OpenW();
    virtual bool OpenA();
    virtual bool OpenRW();
    /// Closes the file and opens it again for appending.
    virtual void Flush();
    virtual void Close();

    /// 1 when all `size` bytes were read, else 0.
    virtual int Read(char* buffer, int size);
    /// Writes the low bytes of the first `length` units; of all, when `length` is not positive. 1 on success, else 0.
    virtual int Write(const std::u16string& text, int length = -1);
    /// The new position; -1 when not open, -2 on failure. `whence` is `SEEK_SET`, `SEEK_CUR` or `SEEK_END`.
    virtual int Seek(int offset, int whence);
    /// -1 when not open.
    virtual int Tell();

    /// Opens, reads and closes the file. The caller frees `*data` with `delete[]`.
    virtual bool LoadData(char** data, int& size);
    /// One unit for each byte, sign-extended.
    virtual bool LoadData(std::u16string& out);
    /// Makes the bytes the content of the data folder's copy in one step: on failure the file is as it was.
    virtual bool SaveData(const char* data, int size);
    /// The low byte of each unit, and a zero byte after them.
    virtual bool SaveData(const std::u16string& text);

    virtual std::u16string GetFileName();
    virtual int GetState();

    static void SetVendor(const std::u16string& name);
    static bool IsVendorSet();
    /// The user's data folder, then the vendor, then `GetAppName`, ending in '/'. Empty until `SetVendor`; the first
    /// call after that creates the folder and fixes it for the run.
    static std::u16string GetAppDataFolder();
    /// The same in UTF-8.
    static std::string GetAppDataFolderAsString();
    /// The executable's file name up to its first '.'.
    static std::u16string GetAppName();

    /// Whether this very path is a file that can be read; the data folder is not searched.
    static bool Exists(const std::u16string& path);
    /// 0 when the file cannot be opened.
    static int FileSize(const std::u16string& path);
    /// Creates or overwrites `to`, in one step: on failure it is as it was.
    static bool Copy(const std::u16string& from, const std::u16string& to);
    /// Fails when `to` exists.
    static bool Rename(const std::u16string& from, const std::u16string& to);
    /// Removes the data folder's copy only. Fails for a path that leaves that folder.
    static bool Delete(const std::u16string& path);
    /// Fails when the folder exists. The folders that these make are open to whoever the umask lets in; those that the
    /// library makes for its own files are the player's alone.
    static bool CreateFolder(const std::u16string& path);
    static bool CreateFolderChain(const std::u16string& path);
    /// Copies an installed file to the same path in the data folder. Fails when there is a copy.
    static bool CopyToAppData(const std::u16string& path);
    /// The folder part, with its last separator; empty when there is none after the first character.
    static std::u16string SplitPath(const std::u16string& path);

    /// Scrambles or unscrambles in place: it is its own inverse.
    static void DecryptData(unsigned char* data, unsigned int size);
    /// Loads the scrambled twin (`name` + "e") from the working directory; without one, loads `name` and writes the
    /// twin. `*data` is an array of `char` that the caller frees with `delete[]`.
    static bool LoadEncryptedFile(const std::u16string& name, void** data, int* size);

protected:
    /// 1 on success, else 0.
    virtual int Write(const char* data, int size);
    /// As `Debug::W2C`.
    const char* MyW2C(const char16_t* text);

    static std::u16string CreateAppDataFolder();

    static std::u16string _vendorName;
    static bool _vendorSet;
    static bool _initialized;
    static std::u16string _appDataFolder;

private:
    std::u16string _fileName;
    std::string _narrowText;
    std::unique_ptr<std::unique_ptr<std::FILE, Kv::Platform::StreamCloser>> _stream;  ///< Never null.
    State _state = NeverOpened;
};

namespace Kv {

/// Creates the folder of this program under `vendor` in the user's data folder. It ends in '/', or is empty when the
/// user has no data folder.
std::u16string CreateProgramFolder(const std::u16string& vendor);

/// `File::DecryptData` over a string of bytes.
void Scramble(std::string& bytes);

}  // namespace Kv
