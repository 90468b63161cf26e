// Starts velloc --lsp for AngelScript files and runs velloc --dap for debug sessions of type
// "velloc".
const vscode = require('vscode');
const { LanguageClient } = require('vscode-languageclient/node');

let client;

function command() {
  const config = vscode.workspace.getConfiguration('velloc');
  return { path: config.get('path', 'velloc'), args: config.get('arguments', []) };
}

function activate(context) {
  const { path, args } = command();
  client = new LanguageClient(
    'velloc',
    'velloc',
    { command: path, args: [...args, '--lsp'] },
    { documentSelector: [{ scheme: 'file', language: 'angelscript' }] },
  );
  client.start();
  context.subscriptions.push(
    vscode.debug.registerDebugAdapterDescriptorFactory('velloc', {
      createDebugAdapterDescriptor() {
        const { path, args } = command();
        return new vscode.DebugAdapterExecutable(path, [...args, '--dap']);
      },
    }),
  );
}

function deactivate() {
  return client ? client.stop() : undefined;
}

module.exports = { activate, deactivate };
