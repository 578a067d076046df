-- The window of the frame benchmark's peer run: the tall-phone profile's screen, drawing as
-- fast as it can (no vertical sync), with the modules the scene does not use left out.
function love.conf(t)
    t.identity = "maros-frame-peer"
    t.version = "11.4"
    t.console = false
    t.window.title = "frame peer"
    t.window.width = 1170
    t.window.height = 2532
    t.window.vsync = 0
    t.window.msaa = 0
    t.window.highdpi = false
    t.window.resizable = false
    t.modules.audio = false
    t.modules.sound = false
    t.modules.joystick = false
    t.modules.physics = false
    t.modules.video = false
    t.modules.touch = false
end
