// The loading screen: fetches the game's code, its packed assets and its sounds with one progress
// bar, decodes the sounds, then starts the game. Tells the player plainly when the browser cannot
// run it (no WebAssembly, no WebGL). Registers the service worker that keeps the game offline.
"use strict";
(function () {
  const version = "@VERSION@";
  const files = @FILES@;  // [path, bytes] of what the game needs, made by the build
  const message = document.getElementById("message");
  const fill = document.getElementById("fill");
  const russian = /^ru\b/i.test(navigator.language || "");
  const texts = {
    loading: russian ? "Загрузка…" : "Loading…",
    noWasm: russian ? "Этот браузер не умеет запускать WebAssembly. Откройте игру в современном браузере."
                    : "This browser cannot run WebAssembly. Please open the game in a current browser.",
    noWebgl: russian ? "Этот браузер не даёт WebGL (графику). Включите аппаратное ускорение или откройте игру в другом браузере."
                     : "This browser offers no WebGL (graphics). Turn on hardware acceleration or open the game in another browser.",
    failed: russian ? "Игру не удалось загрузить. Проверьте соединение и обновите страницу."
                    : "The game could not be loaded. Check the connection and reload the page.",
    crashed: russian ? "Игра остановилась с ошибкой. Обновите страницу: ваши деньги сохранены."
                     : "The game stopped with an error. Reload the page: your money is kept.",
  };
  const started = performance.now();
  window.tallyhavenTimes = { started: started };

  function fail(text, detail) {
    document.getElementById("loading").classList.add("failed");
    document.body.classList.remove("ready");
    message.textContent = text;
    if (detail) console.error(detail);
  }

  if ("serviceWorker" in navigator && location.protocol !== "file:") {
    navigator.serviceWorker.register("sw.js").catch((e) => console.warn("no offline copy:", e));
  }

  if (typeof WebAssembly !== "object" || typeof WebAssembly.instantiate !== "function") {
    fail(texts.noWasm);
    return;
  }
  // Making a context to ask costs a few hundred milliseconds on a slow device; the game's own
  // start finds out for certain and says so (showFailure "no-webgl").
  if (typeof WebGLRenderingContext === "undefined") {
    fail(texts.noWebgl);
    return;
  }
  message.textContent = texts.loading;

  const total = files.reduce((sum, f) => sum + f[1], 0) || 1;
  const got = new Map();
  function progress() {
    let sum = 0;
    for (const n of got.values()) sum += n;
    fill.style.width = Math.min(100, (100 * sum) / total).toFixed(1) + "%";
  }

  async function fetchBytes(path) {
    const response = await fetch(path + "?v=" + version);
    if (!response.ok) throw new Error(path + ": " + response.status);
    if (!response.body || !response.body.getReader) {
      const whole = await response.arrayBuffer();
      got.set(path, whole.byteLength);
      progress();
      return whole;
    }
    const reader = response.body.getReader();
    const parts = [];
    let length = 0;
    for (;;) {
      const { done, value } = await reader.read();
      if (done) break;
      parts.push(value);
      length += value.length;
      got.set(path, length);
      progress();
    }
    const bytes = new Uint8Array(length);
    let at = 0;
    for (const p of parts) {
      bytes.set(p, at);
      at += p.length;
    }
    return bytes.buffer;
  }

  const AudioContextClass = window.AudioContext || window.webkitAudioContext;
  const audioContext = AudioContextClass ? new AudioContextClass() : null;
  const sounds = {};
  function decode(bytes) {
    return new Promise((resolve, reject) => {
      // The older form with callbacks is the one every browser has.
      audioContext.decodeAudioData(bytes, resolve, reject);
    });
  }

  // The sounds are decoded while the game's code is compiled; the game starts when both are done.
  const soundLoads = files.filter(([path]) => path.startsWith("sounds/")).map(async ([path]) => {
    const bytes = await fetchBytes(path);
    if (!audioContext) return;
    try {
      sounds[path.slice(7).replace(/\.[^.]*$/, "")] = await decode(bytes);
    } catch (e) {
      console.warn("cannot decode", path, e);  // the game goes on without that sound
    }
  });
  const soundsReady = Promise.all(soundLoads).then(() => { window.tallyhavenTimes.sounds = performance.now(); });
  const codeLoads = files.filter(([path]) => !path.startsWith("sounds/")).map(async ([path]) => [path, await fetchBytes(path)]);

  // One tab plays the game: it holds a Web Lock named after the store for as long as it plays.
  // Another tab says so, in the player's language, and plays only when asked to ("Play here"):
  // the playing tab then saves, lets go of the game and says the same in its turn. A tab without
  // the lock never starts the game, so it never saves over the one that plays.
  const STORE = "tallyhaven70516";
  const channel = typeof BroadcastChannel === "function" ? new BroadcastChannel(STORE) : null;
  let releaseLock = null;
  let gone = false;  // asked to step back: the game of this page is not to start
  function storedRussian() {
    try {
      const records = JSON.parse(localStorage.getItem(STORE)).aSimpleData;
      const settings = records.find((r) => r[0] === "settingsData");
      const lang = settings[2][settings[1].indexOf("lang")];
      if (lang === 1 || lang === 2) return lang === 2;
    } catch (e) {
    }
    return russian;
  }
  function showElsewhere() {
    const ru = storedRussian();
    document.body.classList.remove("ready");
    document.getElementById("loading").classList.add("failed");
    message.textContent = ru ? "Игра открыта в другой вкладке." : "Tallyhaven is open in another tab.";
    let button = document.getElementById("playHere");
    if (!button) {
      button = document.createElement("button");
      button.id = "playHere";
      button.style.cssText = "font: inherit; padding: 2vh 6vh; min-height: 48px; border-radius: 99px;" +
        "border: 2px solid #2b2340; background: linear-gradient(#ffc629, #f29100); color: #2b2340;";
      document.getElementById("loading").appendChild(button);
    }
    button.textContent = ru ? "Играть здесь" : "Play here";
    button.style.display = "";
    button.onclick = playHere;
  }
  function playHere() {
    if (window.Module && window.Module.calledRun) {
      // This page's game has ended: it starts again from a fresh page, which asks for the game.
      sessionStorage.setItem("tallyhaven-play-here", "1");
      location.reload();
      return;
    }
    const button = document.getElementById("playHere");
    if (button) button.style.display = "none";
    document.getElementById("loading").classList.remove("failed");
    message.textContent = texts.loading;
    if (channel) channel.postMessage("play-here");
    gone = false;
    navigator.locks.request(STORE, (lock) => new Promise((resolve) => {
      releaseLock = resolve;
      startGame();
    }));
  }
  if (channel) {
    channel.onmessage = (event) => {
      if (event.data !== "play-here" || !releaseLock) return;
      // Saved and gone before the lock is let go, so the other tab loads this very save.
      // A game not yet started never starts; a running one saves and is gone.
      gone = true;
      if (window.Module) window.Module.steppedBack = true;
      if (window.Module && window.Module.calledRun && window.Module._tallyhaven_step_back)
        window.Module._tallyhaven_step_back();
      const release = releaseLock;
      releaseLock = null;
      release();
      showElsewhere();
    };
  }

  function startGame() {
  Promise.all(codeLoads).then((results) => {
    if (gone) return;
    const bytes = Object.fromEntries(results);
    window.tallyhavenTimes.loaded = performance.now();
    window.Module = {
      preRun: [() => {
        Module.addRunDependency("sounds");
        soundsReady.then(() => Module.removeRunDependency("sounds"), () => Module.removeRunDependency("sounds"));
      }],
      canvas: document.getElementById("canvas"),
      wasmBinary: bytes["tallyhaven.wasm"],
      getPreloadedPackage: () => bytes["tallyhaven.data"],
      locateFile: (path) => path + "?v=" + version,
      audioContext: audioContext,
      sounds: sounds,
      print: (t) => console.log(t),
      printErr: (t) => console.warn(t),
      showFailure: (what) => fail(what === "no-webgl" ? texts.noWebgl : texts.crashed, what),
      onGameFrame: () => { window.tallyhavenTimes.firstGameFrame = performance.now(); },
      onRuntimeInitialized: () => {
        window.tallyhavenTimes.running = performance.now();
        document.body.classList.add("ready");
      },
      onAbort: (what) => fail(texts.crashed, what),
    };
    const script = document.createElement("script");
    script.src = "tallyhaven.js?v=" + version;
    script.onerror = () => fail(texts.failed);
    document.body.appendChild(script);
  }).catch((e) => fail(texts.failed, e));
  }

  if (!navigator.locks || !navigator.locks.request) {
    startGame();  // a browser without Web Locks plays as before
  } else if (sessionStorage.getItem("tallyhaven-play-here")) {
    sessionStorage.removeItem("tallyhaven-play-here");
    playHere();
  } else {
    // A reload of the playing tab lets go of the lock as the old page goes, which may come a
    // moment after this page asks: a few looks over a second and a half before saying so.
    const ask = (looksLeft) => navigator.locks.request(STORE, { ifAvailable: true }, (lock) => {
      if (!lock) {
        if (looksLeft > 0) setTimeout(() => ask(looksLeft - 1), 300);
        else showElsewhere();
        return undefined;
      }
      return new Promise((resolve) => {
        releaseLock = resolve;
        startGame();
      });
    });
    ask(5);
  }
})();
