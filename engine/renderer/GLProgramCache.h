#pragma once

#include <string>
#include <unordered_map>

#include "base/Ref.h"
#include "renderer/GLProgram.h"

namespace cocos2d {

// Named programs. The default programs (GLProgram::SHADER_NAME_*) exist from the first call of
// getInstance(); they compile lazily once a context is current.
class GLProgramCache : public Ref {
public:
    static GLProgramCache* getInstance();
    static void destroyInstance();

    // Creates the default programs (done by getInstance(); again only after removing them).
    void loadDefaultGLPrograms();
    // Rebuilds every stored program in the current context (after a lost context): the old GL names
    // are forgotten, not deleted, because they died with their context.
    void reloadDefaultGLPrograms();

    // Null (and a log line) for an unknown key.
    GLProgram* getGLProgram(const std::string& key);
    // Retains the program; replaces (and releases) one stored under the same key.
    void addGLProgram(GLProgram* program, const std::string& key);

private:
    GLProgramCache();
    ~GLProgramCache() override;

    std::unordered_map<std::string, GLProgram*> _programs;
};

}  // namespace cocos2d
