#pragma once

// The one header app code includes. Headers are listed by area; each is included once it exists.

#define COCOS2D_VERSION 0x00031600


// base
#include "base/AutoreleasePool.h"
#include "base/Log.h"
#include "base/Macros.h"
#include "base/Ref.h"
#include "base/Types.h"
#if __has_include("base/Data.h")
#include "base/Data.h"
#endif
#if __has_include("base/Protocols.h")
#include "base/Protocols.h"
#endif
#if __has_include("base/Value.h")
#include "base/Value.h"
#endif
#if __has_include("base/__String.h")
#include "base/__String.h"
#endif
#if __has_include("base/Director.h")
#include "base/Director.h"
#endif
#if __has_include("base/Scheduler.h")
#include "base/Scheduler.h"
#endif
#if __has_include("base/EventDispatcher.h")
#include "base/EventDispatcher.h"
#endif
#if __has_include("base/Event.h")
#include "base/Event.h"
#endif
#if __has_include("base/EventCustom.h")
#include "base/EventCustom.h"
#endif
#if __has_include("base/EventTouch.h")
#include "base/EventTouch.h"
#endif
#if __has_include("base/EventKeyboard.h")
#include "base/EventKeyboard.h"
#endif
#if __has_include("base/EventListener.h")
#include "base/EventListener.h"
#endif
#if __has_include("base/EventListenerCustom.h")
#include "base/EventListenerCustom.h"
#endif
#if __has_include("base/EventListenerTouch.h")
#include "base/EventListenerTouch.h"
#endif
#if __has_include("base/EventListenerKeyboard.h")
#include "base/EventListenerKeyboard.h"
#endif
#if __has_include("base/Touch.h")
#include "base/Touch.h"
#endif

// 2d
#if __has_include("2d/Node.h")
#include "2d/Node.h"
#endif
#if __has_include("2d/Scene.h")
#include "2d/Scene.h"
#endif
#if __has_include("2d/Layer.h")
#include "2d/Layer.h"
#endif
#if __has_include("2d/LayerColor.h")
#include "2d/LayerColor.h"
#endif
#if __has_include("2d/Action.h")
#include "2d/Action.h"
#endif
#if __has_include("2d/ActionManager.h")
#include "2d/ActionManager.h"
#endif
#if __has_include("2d/ActionInterval.h")
#include "2d/ActionInterval.h"
#endif
#if __has_include("2d/ActionInstant.h")
#include "2d/ActionInstant.h"
#endif
#if __has_include("2d/ActionCamera.h")
#include "2d/ActionCamera.h"
#endif
#if __has_include("2d/Animation.h")
#include "2d/Animation.h"
#endif
#if __has_include("2d/SpriteFrame.h")
#include "2d/SpriteFrame.h"
#endif
#if __has_include("2d/Sprite.h")
#include "2d/Sprite.h"
#endif
#if __has_include("2d/Label.h")
#include "2d/Label.h"
#endif
#if __has_include("2d/DrawNode.h")
#include "2d/DrawNode.h"
#endif
#if __has_include("2d/RenderTexture.h")
#include "2d/RenderTexture.h"
#endif
#if __has_include("2d/ParticleSystem.h")
#include "2d/ParticleSystem.h"
#endif
#if __has_include("2d/ParticleSystemQuad.h")
#include "2d/ParticleSystemQuad.h"
#endif
#if __has_include("2d/ParticleExamples.h")
#include "2d/ParticleExamples.h"
#endif
#if __has_include("2d/ParallaxNode.h")
#include "2d/ParallaxNode.h"
#endif
#if __has_include("2d/Menu.h")
#include "2d/Menu.h"
#endif
#if __has_include("2d/MenuItem.h")
#include "2d/MenuItem.h"
#endif

// renderer
#include "renderer/CustomCommand.h"
#include "renderer/RenderCommand.h"
#include "renderer/Renderer.h"
#if __has_include("renderer/VertexTypes.h")
#include "renderer/VertexTypes.h"
#endif
#if __has_include("renderer/TrianglesCommand.h")
#include "renderer/TrianglesCommand.h"
#endif
#if __has_include("renderer/ScissorCommand.h")
#include "renderer/ScissorCommand.h"
#endif
#if __has_include("renderer/QuadCommand.h")
#include "renderer/QuadCommand.h"
#endif
#if __has_include("renderer/GLProgram.h")
#include "renderer/GLProgram.h"
#endif
#if __has_include("renderer/GLProgramCache.h")
#include "renderer/GLProgramCache.h"
#endif
#if __has_include("renderer/GLStateCache.h")
#include "renderer/GLStateCache.h"
#endif
#if __has_include("renderer/Texture2D.h")
#include "renderer/Texture2D.h"
#endif
#if __has_include("renderer/TextureCache.h")
#include "renderer/TextureCache.h"
#endif
#if __has_include("renderer/VolatileTextureMgr.h")
#include "renderer/VolatileTextureMgr.h"
#endif

// platform
#if __has_include("platform/Application.h")
#include "platform/Application.h"
#endif
#if __has_include("platform/GLView.h")
#include "platform/GLView.h"
#endif
#if __has_include("platform/GLViewNull.h")
#include "platform/GLViewNull.h"
#endif
#if __has_include("platform/GLViewImpl.h")
#include "platform/GLViewImpl.h"
#endif
#if __has_include("platform/GLViewOffscreen.h")
#include "platform/GLViewOffscreen.h"
#endif
#if __has_include("platform/FileUtils.h")
#include "platform/FileUtils.h"
#endif
#if __has_include("platform/Image.h")
#include "platform/Image.h"
#endif

// ui and extension
#if __has_include("ui/CocosGUI.h")
#include "ui/CocosGUI.h"
#endif

// utils
#if __has_include("base/Utils.h")
#include "base/Utils.h"
#endif


// Audio, HTTP and the extension table view have headers of their own, as in the original engine:
//   #include "audio/SimpleAudioEngine.h"
//   #include "network/HttpClient.h"
//   #include "extensions/cocos-ext.h"


