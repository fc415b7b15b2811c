// The GL entry points the renderer uses, looked up at run time from the current context. Only
// calls that OpenGL ES 3.0 also has are listed, so the renderer stays portable to WebGL 2.
#pragma once

#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>  // WebGL 2: the same entry points and pointer types, OpenGL ES 3.0 names
#else
#include <GL/glcorearb.h>
#endif

// Each line: the entry point's name without the "gl" prefix and its pointer type.
#define ENG_GL_FUNCTIONS(X)                                      \
    X(GetString, PFNGLGETSTRINGPROC)                             \
    X(GetError, PFNGLGETERRORPROC)                               \
    X(GetIntegerv, PFNGLGETINTEGERVPROC)                         \
    X(Viewport, PFNGLVIEWPORTPROC)                               \
    X(Scissor, PFNGLSCISSORPROC)                                 \
    X(Enable, PFNGLENABLEPROC)                                   \
    X(Disable, PFNGLDISABLEPROC)                                 \
    X(ClearColor, PFNGLCLEARCOLORPROC)                           \
    X(ClearStencil, PFNGLCLEARSTENCILPROC)                       \
    X(Clear, PFNGLCLEARPROC)                                     \
    X(ColorMask, PFNGLCOLORMASKPROC)                             \
    X(StencilFunc, PFNGLSTENCILFUNCPROC)                         \
    X(StencilOp, PFNGLSTENCILOPPROC)                             \
    X(StencilMask, PFNGLSTENCILMASKPROC)                         \
    X(BlendFunc, PFNGLBLENDFUNCPROC)                             \
    X(Finish, PFNGLFINISHPROC)                                   \
    X(Flush, PFNGLFLUSHPROC)                                     \
    X(PixelStorei, PFNGLPIXELSTOREIPROC)                         \
    X(ReadPixels, PFNGLREADPIXELSPROC)                           \
    X(GenTextures, PFNGLGENTEXTURESPROC)                         \
    X(DeleteTextures, PFNGLDELETETEXTURESPROC)                   \
    X(BindTexture, PFNGLBINDTEXTUREPROC)                         \
    X(ActiveTexture, PFNGLACTIVETEXTUREPROC)                     \
    X(TexImage2D, PFNGLTEXIMAGE2DPROC)                           \
    X(TexParameteri, PFNGLTEXPARAMETERIPROC)                     \
    X(CreateShader, PFNGLCREATESHADERPROC)                       \
    X(ShaderSource, PFNGLSHADERSOURCEPROC)                       \
    X(CompileShader, PFNGLCOMPILESHADERPROC)                     \
    X(GetShaderiv, PFNGLGETSHADERIVPROC)                         \
    X(GetShaderInfoLog, PFNGLGETSHADERINFOLOGPROC)               \
    X(DeleteShader, PFNGLDELETESHADERPROC)                       \
    X(CreateProgram, PFNGLCREATEPROGRAMPROC)                     \
    X(AttachShader, PFNGLATTACHSHADERPROC)                       \
    X(BindAttribLocation, PFNGLBINDATTRIBLOCATIONPROC)           \
    X(LinkProgram, PFNGLLINKPROGRAMPROC)                         \
    X(GetProgramiv, PFNGLGETPROGRAMIVPROC)                       \
    X(GetProgramInfoLog, PFNGLGETPROGRAMINFOLOGPROC)             \
    X(UseProgram, PFNGLUSEPROGRAMPROC)                           \
    X(DeleteProgram, PFNGLDELETEPROGRAMPROC)                     \
    X(GetUniformLocation, PFNGLGETUNIFORMLOCATIONPROC)           \
    X(Uniform1i, PFNGLUNIFORM1IPROC)                             \
    X(Uniform1f, PFNGLUNIFORM1FPROC)                             \
    X(Uniform4f, PFNGLUNIFORM4FPROC)                             \
    X(GenVertexArrays, PFNGLGENVERTEXARRAYSPROC)                 \
    X(BindVertexArray, PFNGLBINDVERTEXARRAYPROC)                 \
    X(DeleteVertexArrays, PFNGLDELETEVERTEXARRAYSPROC)           \
    X(GenBuffers, PFNGLGENBUFFERSPROC)                           \
    X(BindBuffer, PFNGLBINDBUFFERPROC)                           \
    X(BufferData, PFNGLBUFFERDATAPROC)                           \
    X(BufferSubData, PFNGLBUFFERSUBDATAPROC)                     \
    X(DeleteBuffers, PFNGLDELETEBUFFERSPROC)                     \
    X(VertexAttribPointer, PFNGLVERTEXATTRIBPOINTERPROC)         \
    X(EnableVertexAttribArray, PFNGLENABLEVERTEXATTRIBARRAYPROC) \
    X(DrawElements, PFNGLDRAWELEMENTSPROC)                       \
    X(DrawArrays, PFNGLDRAWARRAYSPROC)                           \
    X(GenFramebuffers, PFNGLGENFRAMEBUFFERSPROC)                 \
    X(BindFramebuffer, PFNGLBINDFRAMEBUFFERPROC)                 \
    X(FramebufferTexture2D, PFNGLFRAMEBUFFERTEXTURE2DPROC)       \
    X(FramebufferRenderbuffer, PFNGLFRAMEBUFFERRENDERBUFFERPROC) \
    X(CheckFramebufferStatus, PFNGLCHECKFRAMEBUFFERSTATUSPROC)   \
    X(DeleteFramebuffers, PFNGLDELETEFRAMEBUFFERSPROC)           \
    X(GenRenderbuffers, PFNGLGENRENDERBUFFERSPROC)               \
    X(BindRenderbuffer, PFNGLBINDRENDERBUFFERPROC)               \
    X(RenderbufferStorage, PFNGLRENDERBUFFERSTORAGEPROC)         \
    X(DeleteRenderbuffers, PFNGLDELETERENDERBUFFERSPROC)         \
    X(FenceSync, PFNGLFENCESYNCPROC)                             \
    X(ClientWaitSync, PFNGLCLIENTWAITSYNCPROC)                   \
    X(DeleteSync, PFNGLDELETESYNCPROC)

namespace eng::gl {

// Turns one line of the list into a declaration: X(GetString, PFNGLGETSTRINGPROC) becomes "extern
// PFNGLGETSTRINGPROC GetString;", and callers write gl::GetString(...). Without the "gl" prefix,
// and inside this namespace, the pointers do not clash with the functions that a GL header may
// declare itself. The pointers start as null and calling one before load() has set it is
// undefined, so load() has to come before any GL work.
#define ENG_GL_DECLARE(name, type) extern type name;
// The same list is expanded again in the source file, once to define the pointers and once to look
// them up. A new entry point therefore needs just one more line in the list, and its declaration,
// definition and lookup cannot drift apart. The name in that line is also the text of the lookup:
// GetString is asked for as "glGetString", so a misspelt name compiles if its type exists but is
// reported as missing by load().
ENG_GL_FUNCTIONS(ENG_GL_DECLARE)
#undef ENG_GL_DECLARE

using ProcLoader = void* (*)(const char* name);
// Looks every entry point up; false (with the missing name logged) when one is absent.
bool load(ProcLoader getProc);
// The result of the latest load(), and false before the first. A single missing entry point makes
// it false even though the others are set. It makes no GL call and does not look at the current
// context: the pointers are shared by the whole program, and another load() overwrites them all.
bool loaded();

}  // namespace eng::gl
